// The UI's font files, without a GPU: anything but a regular file in their place fails the bake
// at once with the reason, instead of blocking the window, and each bake reads them afresh.
#include "platform/backend/ui/UiFonts.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fixtures/TempDataDir.h"

namespace backend {
namespace {

TEST(UiFontsTest, AFontThatIsNoRegularFileFailsTheBakeWithTheReason) {
  const TempDataDir dir;
  const std::filesystem::path bold =
      std::filesystem::path(UiFonts::kSystemFontsDir) / "DejaVuSans-Bold.ttf";
  struct Case {
    const char* what;
    void (*make)(const std::filesystem::path& regular);
  };
  const Case cases[] = {
      {"a FIFO", [](const auto& regular) { ASSERT_EQ(::mkfifo(regular.c_str(), 0600), 0); }},
      {"a folder", [](const auto& regular) { std::filesystem::create_directory(regular); }},
      {"a device",
       [](const auto& regular) { std::filesystem::create_symlink("/dev/zero", regular); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = dir.Home() / c.what;
    std::filesystem::create_directory(folder);
    std::filesystem::create_symlink(bold, folder / "DejaVuSans-Bold.ttf");
    const std::filesystem::path regular = folder / "DejaVuSans.ttf";
    c.make(regular);
    UiFonts fonts(folder);
    bool rebuilt = true;
    std::string error;
    EXPECT_FALSE(fonts.Build(1.0f, rebuilt, error));
    EXPECT_FALSE(rebuilt);
    EXPECT_EQ(error, "the UI font " + regular.string() + " cannot be read (cannot read " +
                         regular.string() + ": not a regular file)");
  }
}

// The files are not kept once the atlas is built: a rebuild at another scale reads them again,
// so one gone since fails it with the reason, and the atlas built before stays in use.
TEST(UiFontsTest, ARebuildReadsTheFontFilesAgain) {
  const TempDataDir dir;
  for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
    std::filesystem::copy_file(std::filesystem::path(UiFonts::kSystemFontsDir) / file,
                               dir.Home() / file);
  }
  UiFonts fonts(dir.Home());
  bool rebuilt = false;
  std::string error;
  ASSERT_TRUE(fonts.Build(1.0f, rebuilt, error)) << error;
  EXPECT_TRUE(rebuilt);
  const std::filesystem::path regular = dir.Home() / "DejaVuSans.ttf";
  std::filesystem::remove(regular);
  ASSERT_EQ(::mkfifo(regular.c_str(), 0600), 0);
  EXPECT_TRUE(fonts.Build(1.0f, rebuilt, error)) << error;
  EXPECT_FALSE(rebuilt);
  EXPECT_FALSE(fonts.Build(1.5f, rebuilt, error));
  EXPECT_EQ(error, "the UI font " + regular.string() + " cannot be read (cannot read " +
                       regular.string() + ": not a regular file)");
  EXPECT_NE(fonts.Pick(20.0f, FontWeight::Regular), nullptr);
}

}  // namespace
}  // namespace backend

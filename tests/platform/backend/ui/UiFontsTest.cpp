// The UI's font files, without a GPU: anything but a regular file in their place fails the bake
// at once with the reason, instead of blocking the window.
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

}  // namespace
}  // namespace backend

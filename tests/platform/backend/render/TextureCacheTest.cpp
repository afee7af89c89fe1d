// Pictures that cannot be read, without a GPU: each is reported once in the form of a missing
// picture and gives no texture, and a FIFO or a device in place of one is refused at once
// instead of blocking the window.
#include "platform/backend/render/TextureCache.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "tests/fixtures/TempDataDir.h"

namespace backend {
namespace {

TEST(TextureCacheTest, APictureThatIsNoReadableImageIsReportedOnceAsAMissingOne) {
  const TempDataDir dir;
  const std::filesystem::path& assets = dir.Home();
  ASSERT_EQ(::mkfifo((assets / "fifo.png").c_str(), 0600), 0);
  std::filesystem::create_directory(assets / "folder.png");
  std::filesystem::create_symlink("/dev/zero", assets / "zero.png");
  std::ofstream(assets / "text.png") << "not a picture\n";
  const auto notRegular = [&](const char* name) {
    return "cannot read " + (assets / name).string() + ": not a regular file";
  };
  struct Case {
    const char* path;
    std::string reason;
  };
  const Case cases[] = {
      {"missing.png", "no such file"},          {"fifo.png", notRegular("fifo.png")},
      {"folder.png", notRegular("folder.png")}, {"zero.png", notRegular("zero.png")},
      {"text.png", "unknown image type"},
  };
  TextureCache cache("UI picture");
  cache.SetAssetsDir(assets);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::ScopedLogCapture log;
    EXPECT_EQ(cache.Find(c.path), nullptr);
    EXPECT_EQ(cache.Find(c.path), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "UI picture " + std::string(c.path) +
                                                     " cannot be read (" + c.reason +
                                                     "); it is drawn as its colour"),
              1);
    EXPECT_EQ(log.Lines().size(), 1u);
  }
}

}  // namespace
}  // namespace backend

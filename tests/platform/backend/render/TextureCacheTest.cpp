// Pictures that cannot be read, without a GPU: each is reported once in the form of a missing
// picture and gives no texture, and a FIFO or a device in place of one is refused at once
// instead of blocking the window. With one (the window suite), pictures not found in a round are
// dropped and read again when found later.
#include "platform/backend/render/TextureCache.h"

#include <sys/stat.h>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/backend/window/OffscreenSurface.h"
#include "platform/engine/Log.h"
#include "tests/fixtures/OffscreenDisplay.h"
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

TEST(TextureCacheWindowTest, APictureNotFoundInARoundIsDroppedAndReadAgainWhenFound) {
  OffscreenSurface surface;
  OpenOffscreenOrSkip(surface, {64, 64});
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  const TempDataDir dir;
  const std::vector<unsigned char> white(4 * 4 * 4, 255);
  for (const char* name : {"kept.png", "dropped.png", "broken.png"}) {
    ASSERT_NE(stbi_write_png((dir.Home() / name).c_str(), 4, 4, 4, white.data(), 16), 0);
  }
  TextureCache cache("UI picture");
  cache.SetAssetsDir(dir.Home());
  const Picture* kept = cache.Find("kept.png");
  ASSERT_NE(kept, nullptr);
  const GLuint keptTexture = kept->texture;
  ASSERT_NE(cache.Find("dropped.png"), nullptr);
  const GLuint droppedTexture = cache.Find("dropped.png")->texture;
  std::ofstream(dir.Home() / "broken.png") << "not a picture\n";
  engine::ScopedLogCapture log;
  EXPECT_EQ(cache.Find("broken.png"), nullptr);

  cache.StartRound();
  EXPECT_EQ(cache.Find("kept.png")->texture, keptTexture);
  cache.DropUnfound();
  EXPECT_EQ(glIsTexture(keptTexture), GL_TRUE);
  EXPECT_EQ(glIsTexture(droppedTexture), GL_FALSE);
  const Picture* again = cache.Find("dropped.png");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(glIsTexture(again->texture), GL_TRUE);
  EXPECT_EQ(again->width, 4);
  EXPECT_EQ(cache.Find("broken.png"), nullptr);
  EXPECT_EQ(log.Lines().size(), 1u) << "a picture that failed is reported once, round or not";
}

// Drawn small, a picture's texture starts at the mip level that size samples; drawn larger it
// is loaded again from a finer one, and drawn smaller again it keeps what it has.
TEST(TextureCacheWindowTest, APictureHoldsTheMipLevelsItsShownSizeSamples) {
  OffscreenSurface surface;
  OpenOffscreenOrSkip(surface, {64, 64});
  if (IsSkipped() || HasFatalFailure()) {
    return;
  }
  const TempDataDir dir;
  const std::vector<unsigned char> white(64 * 32 * 4, 255);
  ASSERT_NE(stbi_write_png((dir.Home() / "wide.png").c_str(), 64, 32, 4, white.data(), 256), 0);
  TextureCache cache("UI picture");
  cache.SetAssetsDir(dir.Home());
  const auto baseWidth = [&](float shownWidth, float shownHeight) {
    const Picture* picture = cache.Find("wide.png", shownWidth, shownHeight);
    EXPECT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 64) << "the picture's own size, whatever the level";
    GLint width = 0;
    glBindTexture(GL_TEXTURE_2D, picture->texture);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glBindTexture(GL_TEXTURE_2D, 0);
    return width;
  };
  EXPECT_EQ(baseWidth(32.0f, 8.0f), 16) << "the way with more texels a pixel decides";
  EXPECT_EQ(baseWidth(16.0f, 8.0f), 16);
  EXPECT_EQ(baseWidth(32.0f, 16.0f), 32);
  EXPECT_EQ(baseWidth(8.0f, 2.0f), 32);
  EXPECT_EQ(baseWidth(40.0f, 20.0f), 64) << "1.6 texels a pixel samples the picture itself";
  EXPECT_EQ(cache.Find("wide.png")->texture, cache.Find("wide.png", 1.0f, 1.0f)->texture);
}

}  // namespace
}  // namespace backend

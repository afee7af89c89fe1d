// Every picture the scenes and templates name is shipped under assets/ as a readable image, and
// the shipped pictures stay small.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <stb_image.h>
#include <nlohmann/json.hpp>

namespace {

const std::filesystem::path kAssets = MD_ASSETS_DIR;

// Every text value ending in ".png", wherever it sits (sprites, level picture lists, icons).
void CollectPictures(const nlohmann::json& value, std::set<std::string>& out) {
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() > 4 && text.ends_with(".png")) {
      out.insert(text);
    }
  } else if (value.is_structured()) {
    for (const auto& element : value) {
      CollectPictures(element, out);
    }
  }
}

std::set<std::string> ReferencedPictures() {
  std::set<std::string> pictures;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets)) {
    const std::filesystem::path& path = entry.path();
    if (path.extension() != ".json") {
      continue;
    }
    std::ifstream in(path);
    const nlohmann::json data = nlohmann::json::parse(in, nullptr, false);
    EXPECT_FALSE(data.is_discarded()) << path;
    CollectPictures(data, pictures);
  }
  return pictures;
}

TEST(AssetPicturesTest, EveryReferencedPictureIsAReadableImage) {
  const std::set<std::string> pictures = ReferencedPictures();
  // Ten levels, each open and locked, and the icons: a smaller count means the scan broke.
  EXPECT_GE(pictures.size(), 20u);
  for (const std::string& picture : pictures) {
    const std::filesystem::path file = kAssets / picture;
    int width = 0;
    int height = 0;
    int channels = 0;
    EXPECT_EQ(stbi_info(file.c_str(), &width, &height, &channels), 1)
        << picture << " is missing or no image";
    EXPECT_LE(std::max(width, height), 512) << picture << " is larger than the UI draws it";
  }
}

TEST(AssetPicturesTest, TheShippedPicturesStaySmall) {
  std::uintmax_t total = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(kAssets / "textures")) {
    if (entry.is_regular_file()) {
      total += entry.file_size();
    }
  }
  EXPECT_GT(total, 0u);
  EXPECT_LT(total, 2u * 1024u * 1024u) << "bytes of pictures in assets/textures";
}

}  // namespace

/*
 * Draws antialiased shapes and text into a float RGBA picture in memory, then writes it out as a
 * PNG. The shape methods describe their outline as a signed distance, negative inside, and hand it
 * with a bounding box to Fill, which turns distance into pixel coverage. Text takes its coverage
 * from rasterised glyphs, and Stamp resamples another canvas; these and Fill all end in Blend,
 * which does the clipping and compositing. Pixels hold straight, not premultiplied, alpha
 * throughout, and later calls paint over earlier ones.
 */
#include "tools/BakerCanvas.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_image_write.h>
#include <stb_truetype.h>

namespace baker {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// The font info keeps a pointer into data, so the bytes must live as long as it does. Moving a
// Font keeps that buffer, while a copy's info would still point at the original's bytes.
struct Font {
  std::vector<unsigned char> data;
  stbtt_fontinfo info{};
  bool ok = false;
};

// Loaded once, on first use, and kept for the rest of the run. A file that can't be read leaves
// data empty and ok false, which Text checks before drawing.
const Font& BoldFont() {
  static const Font font = [] {
    Font loaded;
    std::ifstream in(kFontPath, std::ios::binary);
    loaded.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    loaded.ok = !loaded.data.empty() && stbtt_InitFont(&loaded.info, loaded.data.data(), 0) != 0;
    return loaded;
  }();
  return font;
}

// Rounds to the nearest step instead of truncating: 0.5 gives 127.5, stored as 128. Values outside
// 0 to 1 are clamped first.
std::uint8_t Byte(float value) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Takes red from the highest of the three bytes: 0xFF8000 becomes 1, 0.502, 0. Bits above the
// lower 24 are ignored, as alpha comes separately.
Rgba Hex(std::uint32_t rgb, float alpha) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
          static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
          alpha};
}

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

// Folds the point into one quadrant around the centre and measures from the rectangle shrunk by
// the radius, then subtracts the radius again. For a box from 0 to 10 with radius 2, the centre
// gives q = -3 on both axes and so -5, the distance to the nearest side.
float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius) {
  const float cx = (x0 + x1) * 0.5f;
  const float cy = (y0 + y1) * 0.5f;
  const float qx = std::fabs(x - cx) - ((x1 - x0) * 0.5f - radius);
  const float qy = std::fabs(y - cy) - ((y1 - y0) * 0.5f - radius);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float x, float y, Point a, Point b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  // This is the squared length, which is what the projection below divides by. It is zero when
  // both ends coincide, and t then stays 0 so that the distance is to that single point.
  const float length = dx * dx + dy * dy;
  const float t =
      length > 0.0f ? std::clamp(((x - a.x) * dx + (y - a.y) * dy) / length, 0.0f, 1.0f) : 0.0f;
  return std::hypot(x - (a.x + t * dx), y - (a.y + t * dy));
}

float PolygonDistance(float x, float y, const std::vector<Point>& points) {
  float nearest = 1e9f;
  bool inside = false;
  // j trails i by one and starts at the last point, so the closing edge is included. With no
  // points the loop never runs and the result is far outside.
  for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
    const Point& a = points[i];
    const Point& b = points[j];
    nearest = std::min(nearest, SegmentDistance(x, y, a, b));
    // Counts edges crossed by a ray towards larger x; an odd count means inside. The first test
    // also rules out horizontal edges, which would divide by zero in the second.
    if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) {
      inside = !inside;
    }
  }
  return inside ? -nearest : nearest;
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width * height), Rgba{0, 0, 0, 0}) {}

// Source-over compositing for straight alpha. Half-transparent red on an empty pixel gives out =
// 0.5 and red 1 * 0.5 / 0.5 = 1, so the colour isn't darkened by the emptiness beneath. Pixels off
// the canvas are ignored, so callers needn't clip.
void Canvas::Blend(int x, int y, const Rgba& color, float coverage) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) {
    return;
  }
  Rgba& dst = pixels_[static_cast<std::size_t>(y * width_ + x)];
  const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
  const float out = a + dst.a * (1.0f - a);
  // Nothing visible results, and the division by out below would be by zero.
  if (out <= 0.0f) {
    return;
  }
  const auto over = [&](float src, float under) {
    return (src * a + under * dst.a * (1.0f - a)) / out;
  };
  dst = {over(color.r, dst.r), over(color.g, dst.g), over(color.b, dst.b), out};
}

void Canvas::Fill(float x0, float y0, float x1, float y1, const Distance& distance,
                  const Shader& shader) {
  // One extra pixel on each side leaves room for the soft edge, which reaches half a pixel beyond
  // the shape.
  const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
  const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
  const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) {
      const float px = static_cast<float>(x) + 0.5f;
      const float py = static_cast<float>(y) + 0.5f;
      // Distances are in pixels and taken at the pixel's centre: 0.5 inside or deeper is full
      // coverage, the outline itself is half, and 0.5 outside is none.
      const float coverage = std::clamp(0.5f - distance(px, py), 0.0f, 1.0f);
      if (coverage > 0.0f) {
        Blend(x, y, shader(px, py), coverage);
      }
    }
  }
}

void Canvas::Fill(float x0, float y0, float x1, float y1, const Distance& distance,
                  const Rgba& color) {
  Fill(x0, y0, x1, y1, distance, [color](float, float) { return color; });
}

void Canvas::Circle(float cx, float cy, float radius, const Rgba& color) {
  Fill(
      cx - radius, cy - radius, cx + radius, cy + radius,
      [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; }, color);
}

// The band is centred on the radius: radius 10 and width 4 cover from 8 to 12.
void Canvas::Ring(float cx, float cy, float radius, float width, const Rgba& color) {
  const float outer = radius + width * 0.5f;
  Fill(
      cx - outer, cy - outer, cx + outer, cy + outer,
      [=](float x, float y) {
        return std::fabs(std::hypot(x - cx, y - cy) - radius) - width * 0.5f;
      },
      color);
}

void Canvas::RoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& color) {
  Fill(
      x0, y0, x1, y1,
      [=](float x, float y) { return RoundRectDistance(x, y, x0, y0, x1, y1, radius); }, color);
}

// Thickening the distance to a segment gives round ends that reach half the width past both
// points.
void Canvas::Line(Point from, Point to, float width, const Rgba& color) {
  const float half = width * 0.5f;
  Fill(
      std::min(from.x, to.x) - half, std::min(from.y, to.y) - half, std::max(from.x, to.x) + half,
      std::max(from.y, to.y) + half,
      [=](float x, float y) { return SegmentDistance(x, y, from, to) - half; }, color);
}

void Canvas::Polygon(const std::vector<Point>& points, const Rgba& color) {
  float x0 = 1e9f;
  float y0 = 1e9f;
  float x1 = -1e9f;
  float y1 = -1e9f;
  for (const Point& p : points) {
    x0 = std::min(x0, p.x);
    y0 = std::min(y0, p.y);
    x1 = std::max(x1, p.x);
    y1 = std::max(y1, p.y);
  }
  Fill(
      x0, y0, x1, y1, [&points](float x, float y) { return PolygonDistance(x, y, points); }, color);
}

void Canvas::VerticalGradient(float x0, float y0, float x1, float y1, const Rgba& top,
                              const Rgba& bottom) {
  Fill(
      x0, y0, x1, y1,
      [=](float x, float y) { return RoundRectDistance(x, y, x0, y0, x1, y1, 0.0f); },
      [=](float, float y) {
        // The clamp holds the end colours for the edge pixels whose centres lie just outside the
        // box.
        return Mix(top, bottom, std::clamp((y - y0) / (y1 - y0), 0.0f, 1.0f));
      });
}

// Each byte is taken as one code point, so multi-byte UTF-8 characters would come out as separate
// glyphs. Needs a loaded font, which Text ensures. dx and dy shift the whole run for the outline
// copies.
void Canvas::Glyphs(const std::string& text, float left, float baseline, float scale,
                    const Rgba& color, float dx, float dy) {
  const Font& font = BoldFont();
  float pen = left;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const int code = static_cast<unsigned char>(text[i]);
    int advance = 0;
    int bearing = 0;
    stbtt_GetCodepointHMetrics(&font.info, code, &advance, &bearing);
    int w = 0;
    int h = 0;
    int ox = 0;
    int oy = 0;
    // The pen's fraction goes into the rasteriser and its whole part into the pixel position, so
    // letter spacing isn't rounded to full pixels.
    const float shift = pen - std::floor(pen);
    unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(&font.info, scale, scale, shift, 0.0f,
                                                             code, &w, &h, &ox, &oy);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        const float coverage = static_cast<float>(bitmap[y * w + x]) / 255.0f;
        Blend(static_cast<int>(std::floor(pen + dx)) + ox + x,
              static_cast<int>(std::lround(baseline + dy)) + oy + y, color, coverage);
      }
    }
    stbtt_FreeBitmap(bitmap, nullptr);
    pen += static_cast<float>(advance) * scale;
    if (i + 1 < text.size()) {
      pen += static_cast<float>(stbtt_GetCodepointKernAdvance(
                 &font.info, code, static_cast<unsigned char>(text[i + 1]))) *
             scale;
    }
  }
}

void Canvas::Text(const std::string& text, float cx, float cy, float height, const Rgba& color,
                  const Rgba& outline, float outlineWidth) {
  const Font& font = BoldFont();
  if (!font.ok || text.empty()) {
    return;
  }
  const float scale = stbtt_ScaleForPixelHeight(&font.info, height);
  // Centre the ink, not the line box: measure the advances and the glyphs' vertical extent.
  float width = 0.0f;
  int top = 0;
  int bottom = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    int advance = 0;
    int bearing = 0;
    const int code = static_cast<unsigned char>(text[i]);
    stbtt_GetCodepointHMetrics(&font.info, code, &advance, &bearing);
    width += static_cast<float>(advance) * scale;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetCodepointBitmapBox(&font.info, code, scale, scale, &x0, &y0, &x1, &y1);
    top = std::min(top, y0);
    bottom = std::max(bottom, y1);
  }
  const float left = cx - width * 0.5f;
  // Bitmap rows grow downwards from the baseline, so top is negative. With top -20, bottom 0 and
  // cy 50, the baseline is 60 and the ink runs from 40 to 60.
  const float baseline = cy - static_cast<float>(top + bottom) * 0.5f;
  if (outlineWidth > 0.0f) {
    constexpr int kDirections = 16;
    // The outline is the text stamped at 16 points round a circle, before the face so that the
    // face lies on top. A translucent outline grows denser where the copies overlap.
    for (int i = 0; i < kDirections; ++i) {
      const float angle = 6.2831853f * static_cast<float>(i) / kDirections;
      Glyphs(text, left, baseline, scale, outline, std::cos(angle) * outlineWidth,
             std::sin(angle) * outlineWidth);
    }
  }
  Glyphs(text, left, baseline, scale, color, 0.0f, 0.0f);
}

// Bilinear lookup in pixel coordinates, with centres at half steps: x = 0.5 reads column 0 alone,
// x = 1.0 averages columns 0 and 1. Positions beyond the border repeat the edge pixels.
Rgba Canvas::Sample(float x, float y) const {
  const auto at = [this](int px, int py) {
    px = std::clamp(px, 0, width_ - 1);
    py = std::clamp(py, 0, height_ - 1);
    const Rgba& p = pixels_[static_cast<std::size_t>(py * width_ + px)];
    return Rgba{p.r * p.a, p.g * p.a, p.b * p.a, p.a};
  };
  const float fx = x - 0.5f;
  const float fy = y - 0.5f;
  const int x0 = static_cast<int>(std::floor(fx));
  const int y0 = static_cast<int>(std::floor(fy));
  const float tx = fx - static_cast<float>(x0);
  const float ty = fy - static_cast<float>(y0);
  // Filtered premultiplied, so transparent neighbours lend no colour.
  const Rgba p =
      Mix(Mix(at(x0, y0), at(x0 + 1, y0), tx), Mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx), ty);
  return p.a > 0.0f ? Rgba{p.r / p.a, p.g / p.a, p.b / p.a, p.a} : Rgba{0, 0, 0, 0};
}

// Walks the target pixels and maps each centre back into the picture, so enlarging leaves no
// holes. At scale 0.5 and x 0, target column 0 samples at 1.0, midway between source columns 0 and
// 1. The scale must not be zero.
void Canvas::Stamp(const Canvas& picture, float x, float y, float scale) {
  const int right = static_cast<int>(std::ceil(x + static_cast<float>(picture.width_) * scale));
  const int bottom = static_cast<int>(std::ceil(y + static_cast<float>(picture.height_) * scale));
  for (int py = static_cast<int>(std::floor(y)); py < bottom; ++py) {
    for (int px = static_cast<int>(std::floor(x)); px < right; ++px) {
      const Rgba color = picture.Sample((static_cast<float>(px) + 0.5f - x) / scale,
                                        (static_cast<float>(py) + 0.5f - y) / scale);
      Blend(px, py, color, 1.0f);
    }
  }
}

void Canvas::Greyscale(float brightness) {
  for (Rgba& p : pixels_) {
    const float grey = (0.299f * p.r + 0.587f * p.g + 0.114f * p.b) * brightness;
    // Blue is raised slightly for a cool tint, and alpha is kept. Results above 1 are not clamped
    // here.
    p = {grey, grey, grey * 1.04f, p.a};
  }
}

// PNG stores straight alpha too, so the pixels need no conversion beyond rounding to bytes.
// Returns false when the writer reports failure.
bool Canvas::SavePng(const std::string& path) const {
  std::vector<std::uint8_t> bytes;
  bytes.reserve(pixels_.size() * 4);
  for (const Rgba& p : pixels_) {
    bytes.insert(bytes.end(), {Byte(p.r), Byte(p.g), Byte(p.b), Byte(p.a)});
  }
  return stbi_write_png(path.c_str(), width_, height_, 4, bytes.data(), width_ * 4) != 0;
}

}  // namespace baker

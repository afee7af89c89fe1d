// A small picture being painted by the texture baker: anti-aliased shapes from signed
// distances, gradients, text in DejaVu Sans Bold, and PNG output. Straight alpha; pixels from
// the top left.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace baker {

struct Rgba {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 1.0f;
};

// 0xRRGGBB with an alpha.
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);
Rgba Mix(const Rgba& a, const Rgba& b, float t);

struct Point {
  float x = 0.0f;
  float y = 0.0f;
};

// Signed distance in pixels from a pixel centre to a shape's edge, negative inside.
using Distance = std::function<float(float x, float y)>;
using Shader = std::function<Rgba(float x, float y)>;

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // Paints the shape within the box (x0, y0)-(x1, y1) with the shader's colours.
  void Fill(float x0, float y0, float x1, float y1, const Distance& distance, const Shader& shader);
  void Fill(float x0, float y0, float x1, float y1, const Distance& distance, const Rgba& color);

  void Circle(float cx, float cy, float radius, const Rgba& color);
  void Ring(float cx, float cy, float radius, float width, const Rgba& color);
  void RoundRect(float x0, float y0, float x1, float y1, float radius, const Rgba& color);
  void Line(Point from, Point to, float width, const Rgba& color);
  void Polygon(const std::vector<Point>& points, const Rgba& color);
  void VerticalGradient(float x0, float y0, float x1, float y1, const Rgba& top,
                        const Rgba& bottom);
  // Centred on (cx, cy); the outline (width 0: none) is painted under the letters.
  void Text(const std::string& text, float cx, float cy, float height, const Rgba& color,
            const Rgba& outline, float outlineWidth);

  // Another picture painted over this one, scaled, its top left at (x, y).
  void Stamp(const Canvas& picture, float x, float y, float scale);
  // Every pixel turned grey and darkened (a locked picture).
  void Greyscale(float brightness);

  bool SavePng(const std::string& path) const;

 private:
  void Blend(int x, int y, const Rgba& color, float coverage);
  Rgba Sample(float x, float y) const;
  void Glyphs(const std::string& text, float left, float baseline, float scale, const Rgba& color,
              float dx, float dy);

  int width_;
  int height_;
  std::vector<Rgba> pixels_;
};

// Distances of the basic shapes, for Fill.
float RoundRectDistance(float x, float y, float x0, float y0, float x1, float y1, float radius);
float SegmentDistance(float x, float y, Point a, Point b);
float PolygonDistance(float x, float y, const std::vector<Point>& points);

}  // namespace baker

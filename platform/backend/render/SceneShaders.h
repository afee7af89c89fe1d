// GLSL 3.30 sources of the scene renderer's programs: the lit surfaces (sun with shadow map,
// sky and ground ambient, gloss, point lights, emission glowing towards the edges, fog into the
// sky) and the decals lit alike, the shadow-map depth pass and the sky gradient. Colours are lit
// in linear light and written back as sRGB.
#pragma once

#include <string>

namespace backend {

// For exactly that many point lights: the software rasteriser pays for a light loop even when
// it runs no turn, so each count gets its own program (unused slots are black). Without
// shadows for what lies wholly outside the shadow map: it skips the lookups, and the driver
// need not wait for the map before drawing it.
// A decal takes its colour and coverage from a picture (texture unit kPictureUnit, premultiplied
// as the texture cache keeps it) over the unit plane's XZ square, the picture's top towards +Z.
enum class LitSurface { Solid, Decal };
inline constexpr int kPictureUnit = 1;
std::string LitVertexShader(int pointLights, bool shadows, LitSurface surface);
std::string LitFragmentShader(int pointLights, bool shadows, LitSurface surface);
std::string DepthVertexShader();
std::string DepthFragmentShader();
// The sky is drawn as this many vertices, its grid made from gl_VertexID.
inline constexpr int kSkyVertices = 16 * 24 * 6;
std::string SkyVertexShader();
std::string SkyFragmentShader();

}  // namespace backend

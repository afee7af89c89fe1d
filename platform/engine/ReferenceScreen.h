// The screen the UI is authored on, in reference units. A window shows it scaled to fit its
// height (a wider window shows more width); code that lays out UI without a window, such as a
// list's layout group, measures against this size.
#pragma once

namespace engine {

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;

}  // namespace engine

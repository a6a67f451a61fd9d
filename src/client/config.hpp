#pragma once
// config: the display content settings.
namespace client::config {

inline constexpr double kContentWidth = 750;
inline constexpr double kContentHeight = 1334;
inline constexpr const char* kScale = "letterbox";
inline constexpr int kFps = 60;

}  // namespace client::config

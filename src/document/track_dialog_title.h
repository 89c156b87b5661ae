// The title of the dialogs that edit one track's settings: "Track 2 - Tuning".
#pragma once

#include <string>
#include <string_view>

#include "framework/text_conversions.h"

inline std::string TrackDialogTitle(int track, std::string_view subject) {
  std::string title = "Track " + WordToStr(static_cast<uint16_t>(track)) + " - ";
  title += subject;
  return title;
}

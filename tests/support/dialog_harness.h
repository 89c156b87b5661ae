// A headless program for dialog tests: queue the keys first, then call the
// function that runs the dialog. The modal loop reads the keys; when they run
// out it ends the dialog with Cancel, and the screen still shows the dialog as
// it stood after the last key. The screen is presented only when no key
// waits (as with typeahead), so a test that wants to see a message box puts a
// Pause after the key that opens it; every presented screen is kept.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "framework/program.h"
#include "screen/key_codes.h"
#include "support/screen_picture.h"
#include "support/scripted_backend.h"

namespace kordex_test {

class DialogHarness {
 public:
  ScriptedBackend screen;
  TApplication app{&screen};

  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t key : keys) screen.PushKey(key);
  }
  void Repeat(uint16_t key, int times) {
    for (int i = 0; i < times; ++i) screen.PushKey(key);
  }
  void Type(const std::string& text) { screen.PushText(text); }
  void Pause() { screen.Pause(); }

  // Row y as its raw character bytes.
  std::string Row(int y) const { return screen.RowBytes(y); }
  // The first row holding text, or -1.
  int FindRow(std::string_view text) const {
    for (int y = 0; y < 25; ++y) {
      if (Row(y).find(text) != std::string::npos) return y;
    }
    return -1;
  }
  bool Shows(std::string_view text) const { return FindRow(text) >= 0; }
  // Whether any screen presented so far held text on one row.
  bool EverShowed(std::string_view text) const {
    for (const platform::ScreenImage& image : screen.Frames()) {
      if (Find(image, text).first >= 0) return true;
    }
    return false;
  }
  // The column of text in row y, or -1.
  int FindColumn(int y, std::string_view text) const {
    const size_t x = Row(y).find(text);
    return x == std::string::npos ? -1 : static_cast<int>(x);
  }
  // Every occurrence of a width-character field that starts with lead, top to bottom.
  std::vector<std::string> Fields(char lead, size_t width) const {
    std::vector<std::string> found;
    for (int y = 0; y < 25; ++y) {
      const std::string row = Row(y);
      const size_t x = row.find(lead);
      if (x != std::string::npos) found.push_back(row.substr(x, width));
    }
    return found;
  }
};

// A radio button or check box item as the screen shows it when marked.
inline std::string MarkedRadio(std::string_view text) {
  return " (\x07) " + std::string(text);
}
inline std::string UnmarkedRadio(std::string_view text) {
  return " ( ) " + std::string(text);
}
inline std::string CheckedBox(std::string_view text) {
  return " [X] " + std::string(text);
}
inline std::string UncheckedBox(std::string_view text) {
  return " [ ] " + std::string(text);
}

}  // namespace kordex_test

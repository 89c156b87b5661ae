// Choosing the fret glyph style from the command line or the environment.
#include "screen/fret_style.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

std::optional<FretStyle> g_chosen;

bool SameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] + 32) : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<FretStyle> ParseFretStyle(std::string_view text) {
  if (SameWord(text, "plain")) return FretStyle::Plain;
  if (SameWord(text, "circled")) return FretStyle::Circled;
  return std::nullopt;
}

FretStyle DefaultFretStyle(const char* kordex_frets, const char* term) {
  if (kordex_frets != nullptr) {
    if (const std::optional<FretStyle> style = ParseFretStyle(kordex_frets)) return *style;
  }
  if (term != nullptr && std::strcmp(term, "linux") == 0) return FretStyle::Plain;
  return FretStyle::Circled;
}

FretStyle ActiveFretStyle() {
  if (g_chosen) return *g_chosen;
  return DefaultFretStyle(std::getenv("KORDEX_FRETS"), std::getenv("TERM"));
}

void SetFretStyle(FretStyle style) {
  g_chosen = style;
}

std::string_view FretStyleName(FretStyle style) {
  return style == FretStyle::Plain ? "plain" : "circled";
}

}  // namespace platform

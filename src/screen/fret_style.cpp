// Choosing the fret glyph style from the command line, the environment or
// the installed fonts.
#include "screen/fret_style.h"

#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Set by SetFretStyle and outranks the environment; nothing here empties it again, so a later call
// can only replace the style.
std::optional<FretStyle> g_chosen;
// Consulted only when neither g_chosen nor the environment names a style, so setting it never
// overrides a choice.
std::optional<FretStyle> g_from_fonts;

// Folds A to Z in text only, so word must be given in lower case; the locale plays no part.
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

std::optional<FretStyle> ChosenFretStyle(const char* kordex_frets, const char* term) {
  if (kordex_frets != nullptr) {
    // An unrecognised value is ignored and falls through to the TERM test, while "circled" wins
    // even when TERM is "linux".
    if (const std::optional<FretStyle> style = ParseFretStyle(kordex_frets)) return *style;
  }
  if (term != nullptr && std::strcmp(term, "linux") == 0) return FretStyle::Plain;
  return std::nullopt;
}

FretStyle FretStyleForFonts(bool remote_session, bool circled_font_installed) {
  return !remote_session && circled_font_installed ? FretStyle::Circled : FretStyle::Plain;
}

std::optional<FretStyle> FretStyleChoice() {
  if (g_chosen) return g_chosen;
  // The environment is read again on each call until g_chosen is set, so nothing is cached.
  return ChosenFretStyle(std::getenv("KORDEX_FRETS"), std::getenv("TERM"));
}

FretStyle ActiveFretStyle() {
  if (const std::optional<FretStyle> chosen = FretStyleChoice()) return *chosen;
  return g_from_fonts.value_or(FretStyle::Plain);
}

void SetFretStyle(FretStyle style) {
  g_chosen = style;
}

void SetFontsFretStyle(FretStyle style) {
  g_from_fonts = style;
}

std::string_view FretStyleName(FretStyle style) {
  return style == FretStyle::Plain ? "plain" : "circled";
}

}  // namespace platform

// Kordex's colour theme. Menus and the status line are black on light grey,
// blue windows draw white frames on blue, grey dialogs black on light grey
// with green buttons, cyan clusters and blue input lines.
#include "framework/theme.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace {

// Looks up the attribute byte for a screen element in one of three window palettes. The rows are
// written as a readable list, which Indexed rearranges at compile time into a table addressed by
// the enumerator's number, so ThemeAttr needs no search. The count is taken from Shadow, which
// therefore has to stay the last enumerator.
constexpr std::size_t kColorCount = static_cast<size_t>(ThemeColor::Shadow) + 1;

// The rows are filled by position, so the order of the three bytes must match the columns of the
// list. The color member is the key that decides where a row lands.
struct Entry {
  ThemeColor color;
  uint8_t blue;
  uint8_t cyan;
  uint8_t gray;
};

// One row per element: the attribute in blue, cyan and grey windows.
constexpr Entry kEntries[] = {
    {ThemeColor::Background, 0x17, 0x17, 0x17},
    {ThemeColor::MenuNormal, 0x70, 0x70, 0x70},
    {ThemeColor::MenuDisabled, 0x78, 0x78, 0x78},
    {ThemeColor::MenuShortcut, 0x74, 0x74, 0x74},
    {ThemeColor::MenuSelected, 0x20, 0x20, 0x20},
    {ThemeColor::MenuSelectedDisabled, 0x28, 0x28, 0x28},
    {ThemeColor::MenuSelectedShortcut, 0x24, 0x24, 0x24},
    {ThemeColor::StatusNormal, 0x70, 0x70, 0x70},
    {ThemeColor::StatusDisabled, 0x78, 0x78, 0x78},
    {ThemeColor::StatusShortcut, 0x74, 0x74, 0x74},
    {ThemeColor::StatusSelected, 0x20, 0x20, 0x20},
    {ThemeColor::StatusSelectedShortcut, 0x24, 0x24, 0x24},
    {ThemeColor::FramePassive, 0x17, 0x37, 0x70},
    {ThemeColor::FrameActive, 0x1F, 0x3F, 0x7F},
    {ThemeColor::FrameIcon, 0x1A, 0x3A, 0x7A},
    {ThemeColor::ScrollBarPage, 0x31, 0x13, 0x31},
    {ThemeColor::ScrollBarControls, 0x31, 0x13, 0x31},
    {ThemeColor::WindowText, 0x1E, 0x3E, 0x70},
    {ThemeColor::StaticText, 0x1E, 0x30, 0x70},
    {ThemeColor::LabelNormal, 0x1F, 0x3F, 0x70},
    {ThemeColor::LabelSelected, 0x1E, 0x3E, 0x7F},
    {ThemeColor::LabelShortcut, 0x1E, 0x3E, 0x7E},
    {ThemeColor::ButtonNormal, 0x20, 0x20, 0x20},
    {ThemeColor::ButtonDefault, 0x2B, 0x2B, 0x2B},
    {ThemeColor::ButtonSelected, 0x2F, 0x2F, 0x2F},
    {ThemeColor::ButtonDisabled, 0x78, 0x78, 0x78},
    {ThemeColor::ButtonShortcut, 0x2E, 0x2E, 0x2E},
    {ThemeColor::ButtonShadow, 0x10, 0x30, 0x70},
    {ThemeColor::ClusterNormal, 0x30, 0x30, 0x30},
    {ThemeColor::ClusterSelected, 0x3F, 0x3F, 0x3F},
    {ThemeColor::ClusterShortcut, 0x3E, 0x3E, 0x3E},
    {ThemeColor::ClusterDisabled, 0x38, 0x38, 0x38},
    {ThemeColor::InputNormal, 0x1F, 0x1F, 0x1F},
    {ThemeColor::InputSelected, 0x2F, 0x2F, 0x2F},
    {ThemeColor::InputArrows, 0x1A, 0x1A, 0x1A},
    {ThemeColor::HistoryArrow, 0x20, 0x20, 0x20},
    {ThemeColor::HistorySides, 0x72, 0x72, 0x72},
    {ThemeColor::ListNormal, 0x1E, 0x30, 0x30},
    {ThemeColor::ListFocused, 0x2F, 0x2F, 0x2F},
    {ThemeColor::ListSelected, 0x1F, 0x3E, 0x3E},
    {ThemeColor::ListDivider, 0x17, 0x31, 0x31},
    {ThemeColor::InfoPane, 0x30, 0x30, 0x30},
    {ThemeColor::MemoNormal, 0x1F, 0x1F, 0x1F},
    {ThemeColor::MemoSelected, 0x2F, 0x2F, 0x2F},
    {ThemeColor::Shadow, 0x08, 0x08, 0x08},
};
// An enumerator added before Shadow without a row stops the build. Only the number of rows is
// compared, so each row must name a different element.
static_assert(std::size(kEntries) == kColorCount, "every theme element needs one row");

// Places each row at its enumerator's index, which leaves the order of the list free. A second row
// for the same element would overwrite the first.
constexpr std::array<Entry, kColorCount> Indexed() {
  std::array<Entry, kColorCount> table{};
  for (const Entry& e : kEntries) table[static_cast<size_t>(e.color)] = e;
  return table;
}

// Being constexpr, the table is ready before any code runs, so lookups do not depend on
// initialisation order.
constexpr std::array<Entry, kColorCount> kTable = Indexed();

}  // namespace

// The element selects the row and the palette the byte in it: StaticText gives 0x1E in Blue, 0x30
// in Cyan and 0x70 in Gray. The index is not range-checked, so color must be a declared
// enumerator.
uint8_t ThemeAttr(WindowPalette palette, ThemeColor color) {
  const Entry& e = kTable[static_cast<size_t>(color)];
  switch (palette) {
    case WindowPalette::Blue:
      return e.blue;
    case WindowPalette::Cyan:
      return e.cyan;
    case WindowPalette::Gray:
      return e.gray;
  }
  // Reached only when palette holds a number outside its three enumerators, which then draws as
  // Gray.
  return e.gray;
}

// The colour theme: one VGA attribute byte (background high nibble, foreground
// low nibble) per kind of screen element, for each of the three window palettes.
#pragma once

#include <cstdint>

// Which colour family a window and everything inside it draws with.
enum class WindowPalette : uint8_t { Blue, Cyan, Gray };

// The screen elements the framework (and views built on it) colour.
enum class ThemeColor : uint8_t {
  Background,  // desktop pattern
  MenuNormal,
  MenuDisabled,
  MenuShortcut,  // hot letter
  MenuSelected,  // highlighted item
  MenuSelectedDisabled,
  MenuSelectedShortcut,
  StatusNormal,
  StatusDisabled,
  StatusShortcut,
  StatusSelected,  // item held down with the mouse
  StatusSelectedShortcut,
  FramePassive,
  FrameActive,
  FrameIcon,
  ScrollBarPage,
  ScrollBarControls,
  WindowText,  // plain text inside a window
  StaticText,
  LabelNormal,
  LabelSelected,  // the linked control has the focus
  LabelShortcut,
  ButtonNormal,
  ButtonDefault,
  ButtonSelected,  // focused
  ButtonDisabled,
  ButtonShortcut,
  ButtonShadow,
  ClusterNormal,
  ClusterSelected,  // focused item of a focused cluster
  ClusterShortcut,
  ClusterDisabled,
  InputNormal,
  InputSelected,  // selected text
  InputArrows,    // the scroll marks at both ends
  HistoryArrow,
  HistorySides,
  ListNormal,
  ListFocused,   // focused item of a focused list
  ListSelected,  // focused item of a list without focus
  ListDivider,
  InfoPane,
  MemoNormal,
  MemoSelected,
  Shadow,
};

// The attribute of `color` in `palette`. Elements that belong to no window
// (menus, status line, desktop) give the same value in every palette.
uint8_t ThemeAttr(WindowPalette palette, ThemeColor color);

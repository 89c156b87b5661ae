// Button drawing (face, hot letter, shadow; shifted while held down) and the
// ways a button gets pressed, including the default-button hand-over.
#include "framework/button.h"

#include "framework/group.h"
#include "framework/hot_key.h"

namespace {

// Mouse, keyboard and broadcast handling all end in Press, which sends the button's command.
// Gaining or losing the focus runs through SetState into MakeDefault, whose broadcast makes the
// bfDefault button give up or take back its default role. amDefault then decides both the face
// colour and which button answers cmDefault. down_ is only set while the mouse is tracked and
// shifts the drawing.
constexpr uint8_t kShadowLower = 0xDC;  // lower half block: shadow beside the face
constexpr uint8_t kShadowUpper = 0xDF;  // upper half block: shadow under the face

}  // namespace

TButton::TButton(const TRect& bounds, std::string_view text, uint16_t cmd, uint8_t button_flags)
    : TView(bounds),
      title(text),
      command(cmd),
      flags(button_flags),
      amDefault((button_flags & bfDefault) != 0) {
  // Pre- and post-processing let the button see keys while another view has the focus; without
  // them its hot letter would work only when focused.
  options |= ofSelectable | ofFirstClick | ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  // Sets only the starting state; later changes arrive as cmCommandSetChanged.
  if (!CommandEnabled(cmd)) state |= sfDisabled;
}

void TButton::Press() {
  // Goes out before the command, so input lines have recorded their text by the time the command
  // is handled.
  Message(owner, evBroadcast, cmRecordHistory, nullptr);
  if (flags & bfBroadcast) {
    Message(owner, evBroadcast, command, this);
  } else {
    PutEvent(CommandEvent(command, this));
  }
}

void TButton::MakeDefault(bool enable) {
  // A bfDefault button never broadcasts here; its amDefault changes only when other buttons grab
  // or release.
  if (flags & bfDefault) return;
  Message(owner, evBroadcast, enable ? cmGrabDefault : cmReleaseDefault, this);
  amDefault = enable;
  DrawView();
}

void TButton::Draw() {
  const uint8_t back = GetColor(ThemeColor::WindowText);
  const uint8_t shadow = GetColor(ThemeColor::ButtonShadow);
  ThemeColor face = ThemeColor::ButtonNormal;
  // The order sets the priority: disabled hides selected, and selected hides default.
  if (state & sfDisabled) {
    face = ThemeColor::ButtonDisabled;
  } else if ((state & sfSelected) && (state & sfActive)) {
    face = ThemeColor::ButtonSelected;
  } else if (amDefault) {
    face = ThemeColor::ButtonDefault;
  }
  const uint8_t a = GetColor(face);
  const uint8_t hot = (state & sfDisabled) ? a : GetColor(ThemeColor::ButtonShortcut);
  // The last column is kept for the shadow, and a pressed face moves into it. With size.x 10 and
  // "O~K~", face_w is 9 and the text starts at (9 - 2) / 2 = 3, or at column 4 while down.
  const int face_w = size.x - 1;
  const int face_x = down_ ? 1 : 0;

  TDrawBuffer b;
  b.MoveChar(0, ' ', back, size.x);
  b.MoveChar(face_x, ' ', a, face_w);
  const int len = CStrLen(title);
  const int text_x = (flags & bfLeftJust) ? 1 : std::max(0, (face_w - len) / 2);
  // The two extra characters make room for a pair of "~" marks, which take no cell on the screen.
  b.MoveCStr(face_x + text_x, title.substr(0, static_cast<size_t>(face_w + 2)), a, hot);
  if (!down_) b.MoveChar(size.x - 1, kShadowLower, shadow, 1);
  WriteLine(0, 0, size.x, 1, b);
  if (size.y < 2) return;
  b.MoveChar(0, ' ', back, size.x);
  if (!down_) b.MoveChar(1, kShadowUpper, shadow, size.x - 1);
  WriteLine(0, 1, size.x, 1, b);
  b.MoveChar(0, ' ', back, size.x);
  WriteLine(0, 2, size.x, size.y - 2, b);
}

void TButton::HandleEvent(TEvent& event) {
  TView::HandleEvent(event);
  switch (event.what) {
    case evMouseDown: {
      if (state & sfDisabled) break;
      down_ = true;
      DrawView();
      while (MouseEvent(event, evMouseMove)) {
        const bool inside = MouseInView(event.mouse.where);
        if (inside != down_) {
          down_ = inside;
          DrawView();
        }
      }
      // The release may come at a place no move event reported, so the position is tested once
      // more.
      if (event.what == evMouseUp && !MouseInView(event.mouse.where)) down_ = false;
      // Remembered first, because down_ must be false again for the redraw that shows the face
      // released before Press runs.
      const bool pressed = down_;
      down_ = false;
      DrawView();
      if (pressed) Press();
      ClearEvent(event);
      break;
    }
    case evKeyDown: {
      // A plain letter counts only in the post-process phase, after the focused view had its
      // chance to take it as text.
      const bool plain_ok = owner != nullptr && owner->phase == TGroup::Phase::PostProcess;
      const bool space = (state & sfFocused) && event.keyDown.charCode == ' ';
      if (!(state & sfDisabled) && (IsHotKey(title, event.keyDown.keyCode, plain_ok) || space)) {
        Press();
        ClearEvent(event);
      }
      break;
    }
    case evBroadcast:
      switch (event.message.command) {
        case cmDefault:
          if (amDefault && !(state & sfDisabled)) {
            Press();
            ClearEvent(event);
          }
          break;
        case cmGrabDefault:
        case cmReleaseDefault:
          // The event is not cleared, as it is a notice and not a request for one receiver.
          if (flags & bfDefault) {
            amDefault = event.message.command == cmReleaseDefault;
            DrawView();
          }
          break;
        case cmCommandSetChanged: {
          const bool disabled = !CommandEnabled(command);
          if (disabled != ((state & sfDisabled) != 0)) SetState(sfDisabled, disabled);
          break;
        }
        default:
          break;
      }
      break;
    default:
      break;
  }
}

void TButton::SetState(uint16_t state_flags, bool enable) {
  TView::SetState(state_flags, enable);
  if (state_flags & sfFocused) MakeDefault(enable);
}

// TButton: a push button with a shadow, "O~K~" style text and a command. It
// is pressed by the mouse, by Space or Enter while focused, by Alt and its hot
// letter anywhere in the dialog, by the plain letter when the focused control
// did not take it, and (the default button) by Enter. Pressing puts its
// command into the queue (or broadcasts it with bfBroadcast).
#pragma once

#include <string>
#include <string_view>

#include "framework/view.h"

// Button flags.
constexpr uint8_t bfNormal = 0x00;
constexpr uint8_t bfDefault = 0x01;    // answers Enter unless another button has the focus
constexpr uint8_t bfLeftJust = 0x02;   // text at the left instead of centred
constexpr uint8_t bfBroadcast = 0x04;  // broadcasts the command to the owner instead

class TButton : public TView {
 public:
  TButton(const TRect& bounds, std::string_view title, uint16_t command, uint8_t flags);

  std::string title;
  uint16_t command;
  uint8_t flags;
  bool amDefault;  // answers the dialog's Enter now

  virtual void Press();
  // A non-default button takes the Enter key while it has the focus.
  void MakeDefault(bool enable);

  void Draw() override;
  void HandleEvent(TEvent& event) override;
  void SetState(uint16_t state_flags, bool enable) override;

 private:
  bool down_ = false;
};

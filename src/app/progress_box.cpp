// The progress box and the application's operations that show and hide it.
// The file work that follows ShowProgress handles no events, so the box is
// drawn on the screen at once.
#include "app/progress_box.h"

#include <string>

#include "app/tablature_app.h"
#include "framework/static_text.h"

namespace {

constexpr char kCentreLine = '\x03';

}  // namespace

TProgressBox::TProgressBox(std::string_view word) : TDialog(TRect(0, 0, 17, 3), "") {
  flags &= static_cast<uint8_t>(~(wfMove | wfClose));
  options |= ofCentered;
  Insert(new TStaticText(TRect(1, 1, 16, 2), std::string(1, kCentreLine) + std::string(word)));
}

void TTablatureApp::ShowProgress(std::string_view word) {
  HideProgress();
  ProgressBox = new TProgressBox(word);
  InsertWindow(ProgressBox);
}

void TTablatureApp::HideProgress() {
  if (ProgressBox == nullptr) return;
  Destroy(ProgressBox);
  ProgressBox = nullptr;
  if (Window != nullptr) Window->Select();
  UpdateScreen();
}

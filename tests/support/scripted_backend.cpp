// Pauses in a headless script.
#include "support/scripted_backend.h"

#include "support/screen_picture.h"

namespace kordex_test {

std::string ScreenShot::Row(int y) const {
  return TrimRight(rows.at(static_cast<size_t>(y)));
}

uint8_t ScreenShot::AttrAt(int x, int y) const {
  return kordex_test::AttrAt(image, x, y);
}

bool ScreenShot::Shows(const std::string& text) const {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

int ScreenShot::ColumnOf(const std::string& text, int y) const {
  const size_t at = RowCells(image, y).find(text);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int ScreenShot::RowOf(const std::string& text) const {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    if (ColumnOf(text, y) >= 0) return y;
  }
  return -1;
}

int ShotsShowing(const std::vector<ScreenShot>& shots, std::string_view text) {
  int count = 0;
  for (const ScreenShot& shot : shots) {
    if (Find(shot.image, text).first >= 0) ++count;
  }
  return count;
}

void ScriptedBackend::Pause() {
  pauses_.push_back(handed_out_ + QueuedCount());
}

bool ScriptedBackend::AtQueuedPause() const {
  return !pauses_.empty() && pauses_.front() == handed_out_;
}

bool ScriptedBackend::AtPause() const {
  return pause_every_event_ || AtQueuedPause();
}

void ScriptedBackend::TakePause() {
  ScreenShot shot;
  shot.image = Image();
  for (int y = 0; y < platform::kScreenHeight; ++y) shot.rows.push_back(RowText(y));
  shots_.push_back(std::move(shot));
  if (AtQueuedPause()) pauses_.pop_front();
}

void ScriptedBackend::Present(const platform::ScreenImage& image,
                              const platform::CursorState& cursor) {
  HeadlessBackend::Present(image, cursor);
  frames_.push_back(image);
}

std::optional<platform::InputEvent> ScriptedBackend::WaitEvent(
    std::optional<platform::Clock::time_point> deadline) {
  if (AtPause()) {
    // A poll finds nothing, so the program draws and then waits for real.
    const bool poll = deadline && *deadline <= platform::Clock::now();
    if (poll) return std::nullopt;
    TakePause();
  }
  std::optional<platform::InputEvent> event = HeadlessBackend::WaitEvent(deadline);
  if (event) ++handed_out_;
  return event;
}

}  // namespace kordex_test

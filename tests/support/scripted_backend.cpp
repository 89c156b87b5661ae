// Pauses in a headless script.
#include "support/scripted_backend.h"

namespace kordex_test {

std::string ScreenShot::Row(int y) const {
  std::string row = rows.at(static_cast<size_t>(y));
  while (!row.empty() && row.back() == ' ') row.pop_back();
  return row;
}

uint8_t ScreenShot::AttrAt(int x, int y) const {
  return image[static_cast<size_t>(y * platform::kScreenWidth + x)].attr;
}

bool ScreenShot::Shows(const std::string& text) const {
  for (const std::string& row : rows) {
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

int ScreenShot::ColumnOf(const std::string& text, int y) const {
  std::string bytes;
  for (int x = 0; x < platform::kScreenWidth; ++x) {
    bytes.push_back(
        static_cast<char>(image[static_cast<size_t>(y * platform::kScreenWidth + x)].ch));
  }
  const size_t at = bytes.find(text);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int ScreenShot::RowOf(const std::string& text) const {
  for (int y = 0; y < platform::kScreenHeight; ++y) {
    if (ColumnOf(text, y) >= 0) return y;
  }
  return -1;
}

void ScriptedBackend::Pause() {
  pauses_.push_back(handed_out_ + QueuedCount());
}

bool ScriptedBackend::AtPause() const {
  return !pauses_.empty() && pauses_.front() == handed_out_;
}

void ScriptedBackend::TakePause() {
  ScreenShot shot;
  shot.image = Image();
  for (int y = 0; y < platform::kScreenHeight; ++y) shot.rows.push_back(RowText(y));
  shots_.push_back(std::move(shot));
  pauses_.pop_front();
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

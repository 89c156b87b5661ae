// A headless screen that can stop the script at chosen points: a pause makes
// the program find no input there, so it draws and waits; the screen shown at
// that moment is kept for the test, and the script then goes on. This is how
// a test looks at an open menu or dialog before answering it, or reads a
// message box that was open only for a moment.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "platform/headless_backend.h"

namespace kordex_test {

// The screen as it stood at one pause.
struct ScreenShot {
  platform::ScreenImage image{};
  std::vector<std::string> rows;  // RowText of each row

  // Row y without trailing blanks.
  std::string Row(int y) const;
  uint8_t AttrAt(int x, int y) const;
  // Whether any row holds text.
  bool Shows(const std::string& text) const;
  // The column where plain ASCII text starts on row y, or -1.
  int ColumnOf(const std::string& text, int y) const;
  // The row whose cells hold plain ASCII text, or -1.
  int RowOf(const std::string& text) const;
};

// How many of the shots hold text in the raw bytes of one row.
int ShotsShowing(const std::vector<ScreenShot>& shots, std::string_view text);

// Where a script pauses.
enum class Pauses {
  kWhereQueued,  // only where Pause() put one
  // Also before every event and at the end of the script, so the program
  // draws before each event and each of those screens is kept. For modal
  // loops that end with the input: a loop that takes pauses until there are
  // none would never stop.
  kBeforeEveryEvent,
};

class ScriptedBackend : public platform::HeadlessBackend {
 public:
  explicit ScriptedBackend(Pauses pauses = Pauses::kWhereQueued)
      : pause_every_event_(pauses == Pauses::kBeforeEveryEvent) {}

  // A pause after every event queued so far.
  void Pause();

  // True when the script stands at a pause that has not been taken yet.
  bool AtPause() const;
  // Records the screen and goes past the pause.
  void TakePause();

  const std::vector<ScreenShot>& Shots() const { return shots_; }
  const ScreenShot& Shot(size_t index) const { return shots_.at(index); }
  // Every screen presented so far, oldest first.
  const std::vector<platform::ScreenImage>& Frames() const { return frames_; }

  void Present(const platform::ScreenImage& image, const platform::CursorState& cursor) override;
  std::optional<platform::InputEvent> WaitEvent(
      std::optional<platform::Clock::time_point> deadline) override;

 private:
  bool AtQueuedPause() const;

  std::deque<size_t> pauses_;  // counts of handed-out events at which to pause
  bool pause_every_event_;
  size_t handed_out_ = 0;
  std::vector<ScreenShot> shots_;
  std::vector<platform::ScreenImage> frames_;
};

}  // namespace kordex_test

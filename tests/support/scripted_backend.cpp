// The scripted back end: the script, its pauses and its clock.
#include "support/scripted_backend.h"

#include "screen/key_codes.h"
#include "support/screen_picture.h"

namespace kordex_test {

std::string ScreenShot::Row(int y) const {
  // A negative y turns into a huge index, so at() throws for it just as for a row past the end.
  return TrimRight(rows.at(static_cast<size_t>(y)));
}

uint8_t ScreenShot::AttrAt(int x, int y) const {
  return kordex_test::AttrAt(image, x, y);
}

bool ScreenShot::Shows(const std::string& text) const {
  for (const std::string& row : rows) {
    // Searches the UTF-8 pictures, so text may hold circled frets or box characters, unlike
    // ColumnOf and RowOf, which search raw cells.
    if (row.find(text) != std::string::npos) return true;
  }
  return false;
}

int ScreenShot::ColumnOf(const std::string& text, int y) const {
  const size_t at = RowCells(image, y).find(text);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int ScreenShot::RowOf(const std::string& text) const {
  for (int y = 0; y < image.Height(); ++y) {
    if (ColumnOf(text, y) >= 0) return y;
  }
  return -1;
}

int ShotsShowing(const std::vector<ScreenShot>& shots, std::string_view text) {
  int count = 0;
  for (const ScreenShot& shot : shots) {
    // A shot counts once, however many of its rows hold the text.
    if (Find(shot.image, text).first >= 0) ++count;
  }
  return count;
}

// The image gets its size here, so rows can be read before the first Present.
ScriptedBackend::ScriptedBackend(Pauses pauses, platform::ScreenSize size)
    : pause_every_event_(pauses == Pauses::kBeforeEveryEvent),
      size_(size),
      image_(size.width, size.height) {}

void ScriptedBackend::Push(const platform::InputEvent& event) {
  script_.push_back(Entry{Entry::Kind::kInput, event, {}});
}

void ScriptedBackend::PushKey(uint16_t key_code) {
  platform::InputEvent event;
  event.kind = platform::InputKind::kKey;
  event.key_code = key_code;
  Push(event);
}

void ScriptedBackend::PushText(std::string_view text) {
  // The cast keeps characters from 128 up from turning negative where char is signed.
  for (char ch : text) PushKey(kb::ForChar(static_cast<uint8_t>(ch)));
}

void ScriptedBackend::PushMouseDown(int x, int y, uint8_t buttons) {
  Push(platform::InputEvent{platform::InputKind::kMouseDown, 0, x, y, buttons});
}

void ScriptedBackend::PushMouseUp(int x, int y, uint8_t buttons) {
  Push(platform::InputEvent{platform::InputKind::kMouseUp, 0, x, y, buttons});
}

void ScriptedBackend::PushMouseMove(int x, int y, uint8_t buttons) {
  Push(platform::InputEvent{platform::InputKind::kMouseMove, 0, x, y, buttons});
}

void ScriptedBackend::PushClick(int x, int y) {
  PushMouseDown(x, y, platform::kButtonLeft);
  PushMouseUp(x, y, 0);
}

void ScriptedBackend::PushResize() {
  // With x and y zero, WaitEvent hands the event out and leaves size_ alone.
  Push(platform::InputEvent{platform::InputKind::kResize, 0, 0, 0, 0});
}

void ScriptedBackend::PushResize(platform::ScreenSize size) {
  platform::InputEvent event;
  event.kind = platform::InputKind::kResize;
  event.x = size.width;
  event.y = size.height;
  Push(event);
}

void ScriptedBackend::PushTerminate() {
  Push(platform::InputEvent{platform::InputKind::kTerminate, 0, 0, 0, 0});
}

void ScriptedBackend::PushTimeout() {
  script_.push_back(Entry{Entry::Kind::kTimeout, {}, {}});
}

void ScriptedBackend::PushDelay(Clock::duration delay) {
  script_.push_back(Entry{Entry::Kind::kDelay, {}, delay});
}

void ScriptedBackend::Pause() {
  script_.push_back(Entry{Entry::Kind::kPause, {}, {}});
}

size_t ScriptedBackend::QueuedCount() const {
  size_t count = 0;
  // Pauses, timeouts and delays are not counted, so QueueEmpty can be true while ScriptDone is
  // still false.
  for (const Entry& entry : script_) count += entry.kind == Entry::Kind::kInput ? 1 : 0;
  return count;
}

bool ScriptedBackend::PauseAhead() const {
  return !script_.empty() && script_.front().kind == Entry::Kind::kPause;
}

bool ScriptedBackend::AtPause() const {
  // In the every-event mode this stays true even when the script is empty, so a loop that runs
  // until it turns false would not end.
  return pause_every_event_ || PauseAhead();
}

void ScriptedBackend::TakePause() {
  ScreenShot shot;
  shot.image = image_;
  for (int y = 0; y < image_.Height(); ++y) shot.rows.push_back(RowText(y));
  shots_.push_back(std::move(shot));
  // In the every-event mode the front may be an input event or nothing at all; only a queued pause
  // is removed, so no input is lost.
  if (PauseAhead()) script_.pop_front();
}

void ScriptedBackend::Present(const platform::ScreenImage& image,
                              const platform::CursorState& cursor) {
  image_ = image;
  cursor_ = cursor;
  ++present_count_;
  if (keep_frames_) frames_.push_back(image);
}

// Sorts the wait into a poll or a blocking wait, lets background work and pauses go first, then
// walks the script until an entry yields an event or ends the wait. A poll never moves the clock
// and takes nothing but an input event from the script. A blocking wait passes over pauses and
// completed delays within the same call.
std::optional<platform::InputEvent> ScriptedBackend::WaitEvent(
    std::optional<Clock::time_point> deadline) {
  ++wait_count_;
  last_deadline_ = deadline;
  // A wait whose deadline has come is a poll: it hands out only input that is
  // already there.
  const bool poll = deadline && *deadline <= clock_.Now();
  // Finished background work ends the wait at its deadline with the script untouched. Polls and
  // waits without a deadline do not call settle_.
  if (!poll && deadline && settle_ && settle_()) {
    clock_.AdvanceTo(*deadline);
    return std::nullopt;
  }
  if (AtPause()) {
    // A poll finds nothing, so the program draws and then waits for real.
    if (poll) return std::nullopt;
    TakePause();
  }
  if (!poll) {
    // Recorded once per call and before the clock moves, so both lists stay in step. Waits ended
    // by settle_ above are not recorded.
    blocking_waits_.push_back(deadline);
    blocking_wait_times_.push_back(clock_.Now());
  }
  while (!script_.empty()) {
    Entry& entry = script_.front();
    switch (entry.kind) {
      case Entry::Kind::kInput: {
        // Copied, because pop_front destroys the entry that the reference points to.
        platform::InputEvent event = entry.input;
        // A zero time means the test set none; an event queued with its own time keeps it.
        if (event.time == Clock::time_point{}) event.time = clock_.Now();
        script_.pop_front();
        // A resize with a size takes it; the program asks for it (Size) next.
        if (event.kind == platform::InputKind::kResize && event.x > 0 && event.y > 0) {
          // The program gets the same bare resize event as from PushResize() and learns the size
          // from Size(). The image keeps its old size until the next Present.
          size_ = platform::ScreenSize{event.x, event.y};
          event.x = 0;
          event.y = 0;
        }
        return event;
      }
      case Entry::Kind::kPause:
        // Met after a delay: the program drew before this wait.
        if (poll) return std::nullopt;
        TakePause();
        continue;
      case Entry::Kind::kTimeout:
        if (poll) return std::nullopt;
        script_.pop_front();
        // Without a deadline the timeout still ends the wait, but the clock stays where it is.
        if (deadline) clock_.AdvanceTo(*deadline);
        return std::nullopt;
      case Entry::Kind::kDelay: {
        if (poll) return std::nullopt;
        const Clock::time_point arrival = clock_.Now() + entry.delay;
        // With a delay of 100 ms and a deadline 30 ms away, the clock moves 30 ms, the entry keeps
        // 70 ms for later waits and this one returns nothing. A deadline equal to the arrival does
        // not count as earlier, so the next entry is reached in this call.
        if (deadline && *deadline < arrival) {
          entry.delay = arrival - *deadline;
          clock_.AdvanceTo(*deadline);
          return std::nullopt;
        }
        clock_.AdvanceTo(arrival);
        script_.pop_front();
        continue;
      }
    }
  }
  // The script is used up, so a blocking wait runs out its deadline at once; without one it
  // returns with the clock unmoved.
  if (!poll && deadline) clock_.AdvanceTo(*deadline);
  return std::nullopt;
}

uint8_t ScriptedBackend::CharAt(int x, int y) const {
  // A place outside the image reads as 0, which a cell holding byte 0 gives too.
  return image_.Contains(x, y) ? image_.At(x, y).ch : 0;
}

uint8_t ScriptedBackend::AttrAt(int x, int y) const {
  return image_.Contains(x, y) ? image_.At(x, y).attr : 0;
}

std::string ScriptedBackend::RowText(int y) const {
  if (y < 0 || y >= image_.Height()) return {};
  return Glyphs(image_, y);
}

std::string ScriptedBackend::ScreenText() const {
  return ScreenPicture(image_);
}

std::string ScriptedBackend::RowBytes(int y) const {
  // DialogHarness scans a fixed 25 rows and relies on this empty result when the image has fewer.
  if (y < 0 || y >= image_.Height()) return {};
  return RowCells(image_, y);
}

std::string ScriptedBackend::AttrRowText(int y, const std::map<uint8_t, char>& legend) const {
  if (y < 0 || y >= image_.Height()) return {};
  return AttrLetters(image_, y, legend);
}

std::string ScriptedBackend::AttrScreenText(const std::map<uint8_t, char>& legend) const {
  std::string text;
  for (int y = 0; y < image_.Height(); ++y) {
    // Put before each row but the first, so the text does not end in a line break.
    if (y > 0) text.push_back('\n');
    text += AttrRowText(y, legend);
  }
  return text;
}

}  // namespace kordex_test

// The in-memory back end and the text pictures that screen tests compare.
#include "platform/headless_backend.h"

#include "platform/glyphs.h"
#include "platform/key_codes.h"

namespace platform {
namespace {

// The table is built on first use and shared by the text pictures. The fixed false picks the
// fallbacks for frets 21 to 24, so a picture does not depend on any terminal's probe result.
const GlyphTable& PictureGlyphs() {
  static const GlyphTable table = BuildGlyphTable(false);
  return table;
}

// Both axes need the check: x = 80 on row 0 would otherwise index the first cell of row 1.
bool Inside(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

}  // namespace

HeadlessBackend::HeadlessBackend() {
  image_.fill(ScreenCell{});
}

void HeadlessBackend::Present(const ScreenImage& image, const CursorState& cursor) {
  image_ = image;
  cursor_ = cursor;
  ++present_count_;
}

std::optional<InputEvent> HeadlessBackend::WaitEvent(std::optional<Clock::time_point> deadline) {
  ++wait_count_;
  // The deadline is only recorded for LastDeadline, not waited for, and the call counts even when
  // the queue is empty.
  last_deadline_ = deadline;
  if (queue_.empty()) return std::nullopt;
  InputEvent event = queue_.front();
  queue_.pop_front();
  return event;
}

void HeadlessBackend::PushKey(uint16_t key_code) {
  InputEvent event;
  event.kind = InputKind::kKey;
  event.key_code = key_code;
  Push(event);
}

void HeadlessBackend::PushText(const std::string& text) {
  // Each byte becomes one key, so an accented letter must be given as its single code page 437
  // byte; its two UTF-8 bytes would arrive as two keys.
  for (char ch : text) PushKey(kb::ForChar(static_cast<uint8_t>(ch)));
}

void HeadlessBackend::PushMouseDown(int x, int y, uint8_t buttons) {
  Push(InputEvent{InputKind::kMouseDown, 0, x, y, buttons});
}

void HeadlessBackend::PushMouseUp(int x, int y, uint8_t buttons) {
  Push(InputEvent{InputKind::kMouseUp, 0, x, y, buttons});
}

void HeadlessBackend::PushMouseMove(int x, int y, uint8_t buttons) {
  Push(InputEvent{InputKind::kMouseMove, 0, x, y, buttons});
}

// This queues two events, so a test needs two WaitEvent calls to use up one click.
void HeadlessBackend::PushClick(int x, int y) {
  PushMouseDown(x, y, kButtonLeft);
  PushMouseUp(x, y, 0);
}

void HeadlessBackend::PushResize() {
  Push(InputEvent{InputKind::kResize, 0, 0, 0, 0});
}

void HeadlessBackend::PushTerminate() {
  Push(InputEvent{InputKind::kTerminate, 0, 0, 0, 0});
}

uint8_t HeadlessBackend::CharAt(int x, int y) const {
  return Inside(x, y) ? image_[y * kScreenWidth + x].ch : 0;
}

uint8_t HeadlessBackend::AttrAt(int x, int y) const {
  return Inside(x, y) ? image_[y * kScreenWidth + x].attr : 0;
}

std::string HeadlessBackend::RowText(int y) const {
  std::string text;
  if (y < 0 || y >= kScreenHeight) return text;
  // A glyph can take several UTF-8 bytes, so a byte offset in the result is not a screen column.
  for (int x = 0; x < kScreenWidth; ++x) AppendUtf8(PictureGlyphs()[CharAt(x, y)], &text);
  return text;
}

std::string HeadlessBackend::ScreenText() const {
  std::string text;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (y > 0) text.push_back('\n');
    text += RowText(y);
  }
  return text;
}

std::string HeadlessBackend::RowBytes(int y) const {
  std::string bytes;
  if (y < 0 || y >= kScreenHeight) return bytes;
  // A cell holding byte 0 stays in the string as a real character, which keeps the length at 80
  // and the offset equal to the column.
  for (int x = 0; x < kScreenWidth; ++x) bytes.push_back(static_cast<char>(CharAt(x, y)));
  return bytes;
}

std::string HeadlessBackend::AttrRowText(int y, const std::map<uint8_t, char>& legend) const {
  std::string text;
  if (y < 0 || y >= kScreenHeight) return text;
  for (int x = 0; x < kScreenWidth; ++x) {
    // One character per cell keeps columns aligned with the screen, and '?' makes an unexpected
    // attribute show up in a comparison.
    const auto found = legend.find(AttrAt(x, y));
    text.push_back(found == legend.end() ? '?' : found->second);
  }
  return text;
}

std::string HeadlessBackend::AttrScreenText(const std::map<uint8_t, char>& legend) const {
  std::string text;
  for (int y = 0; y < kScreenHeight; ++y) {
    if (y > 0) text.push_back('\n');
    text += AttrRowText(y, legend);
  }
  return text;
}

}  // namespace platform

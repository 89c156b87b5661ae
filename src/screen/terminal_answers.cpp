/*
 * Keeps yes-or-no answers in a small text file, one keyed line each. The public functions pick the
 * key, a terminal type or the fonts' key, and share one lookup and one store. Both read the whole
 * file afresh through ReadAnswers, so nothing is cached between calls; a store then drops the
 * key's old line, appends the new one and rewrites the file.
 */
#include "screen/terminal_answers.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <sstream>
#include <string_view>
#include <vector>

#include "os/file_replace.h"
#include "os/paths.h"

namespace platform {
namespace {

constexpr size_t kMaxFileBytes = 16 * 1024;
constexpr size_t kMaxTerminals = 64;
// The key of the fonts' answer; no terminal type starts with a colon.
constexpr std::string_view kFontsKey = ":fonts";

// One line: a terminal type (or the fonts' key) and its yes or no.
struct Answer {
  std::string key;
  bool yes = false;
};

// A terminal type is kept only when it is a plain word: no spaces, no line
// ends, of a sane length.
bool PlainTerm(const std::string& term) {
  if (term.empty() || term.size() > 100) return false;
  for (const char ch : term) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused like control characters.
    if (static_cast<unsigned char>(ch) <= ' ' || ch == 0x7F) return false;
  }
  return true;
}

std::vector<Answer> ReadAnswers(const std::string& path) {
  std::vector<Answer> answers;
  const FileRead read = ReadRegularFile(path, kMaxFileBytes);
  if (!read.result.Ok()) return answers;
  std::istringstream in(std::string(read.bytes.begin(), read.bytes.end()));
  std::string line;
  while (std::getline(in, line)) {
    const size_t space = line.rfind(' ');
    // Exactly one character must follow the last space: in "xterm 1" the space is at 5 and the
    // size is 7. A line of another shape is skipped and the rest still count.
    if (space == std::string::npos || space + 2 != line.size()) continue;
    const char value = line[space + 1];
    if (value != '0' && value != '1') continue;
    Answer answer{line.substr(0, space), value == '1'};
    if (PlainTerm(answer.key)) answers.push_back(std::move(answer));
  }
  return answers;
}

std::optional<bool> RememberedAnswer(const std::string& key) {
  const std::string path = TerminalAnswersPath();
  if (path.empty() || !PlainTerm(key)) return std::nullopt;
  std::optional<bool> found;
  for (const Answer& answer : ReadAnswers(path)) {
    // The loop runs on after a match, so if a key appears twice the later line wins.
    if (answer.key == key) found = answer.yes;
  }
  return found;
}

void RememberAnswer(const std::string& key, bool yes) {
  const std::string path = TerminalAnswersPath();
  if (path.empty() || !PlainTerm(key)) return;
  std::vector<Answer> answers;
  for (Answer& answer : ReadAnswers(path)) {
    if (answer.key != key) answers.push_back(std::move(answer));
  }
  answers.push_back({key, yes});
  if (answers.size() > kMaxTerminals) {
    // The cut is made at the front, so the answer just appended survives; with 65 entries the
    // first one is dropped.
    answers.erase(answers.begin(), answers.end() - static_cast<std::ptrdiff_t>(kMaxTerminals));
  }
  // The fonts' line stays last, after the terminal types.
  std::stable_partition(answers.begin(), answers.end(),
                        [](const Answer& answer) { return answer.key != kFontsKey; });
  std::string text;
  for (const Answer& answer : answers) text += answer.key + (answer.yes ? " 1\n" : " 0\n");
  ReplaceFile(path, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::string TerminalAnswersPath() {
  const std::string dir = ConfigDirectory();
  return dir.empty() ? std::string() : dir + "KORDEX.TRM";
}

std::optional<bool> RememberedCircledFit(const std::string& term) {
  // A terminal type spelled like the fonts' key must not read the fonts' line.
  if (term.starts_with(kFontsKey)) return std::nullopt;
  return RememberedAnswer(term);
}

void RememberCircledFit(const std::string& term, bool fits) {
  if (!term.starts_with(kFontsKey)) RememberAnswer(term, fits);
}

std::optional<bool> RememberedCircledFont() {
  return RememberedAnswer(std::string(kFontsKey));
}

void RememberCircledFont(bool installed) {
  RememberAnswer(std::string(kFontsKey), installed);
}

}  // namespace platform

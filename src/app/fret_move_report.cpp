// The counts of a fret move as sentences.
#include "app/fret_move_report.h"

#include <string>

namespace {

std::string Notes(int count) {
  return std::to_string(count) + (count == 1 ? " note" : " notes");
}

}  // namespace

platform::UserMessage FretMoveReport(const FretMoveCounts& counts) {
  std::string text;
  if (counts.not_placed > 0) {
    text = Notes(counts.not_placed) + " could not be placed: " +
           (counts.not_placed == 1 ? "left as it was." : "left as they were.");
  }
  // The carriage return separates the sentences, so it is added only when the first one is
  // present.
  if (counts.moved_string > 0) {
    if (!text.empty()) text += '\r';
    text += Notes(counts.moved_string) + " moved to another string.";
  }
  // The warning wins when both counts are positive: not_placed 1 and moved_string 3 give one
  // warning holding both sentences.
  if (counts.not_placed > 0) return platform::UserMessage::Warning(text);
  if (counts.moved_string > 0) return platform::UserMessage::Information(text);
  return {};
}

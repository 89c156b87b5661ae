// History storage: one small list of texts per id, kept for the whole run.
#include "framework/history_list.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

// Keeps the lists in one function-local static map, built on first use, which the other functions
// reach through Lists(). HistoryAdd creates a list on demand, while the reading functions use
// find, so asking about an unknown id adds nothing.
std::map<uint8_t, std::vector<std::string>>& Lists() {
  static std::map<uint8_t, std::vector<std::string>> lists;
  return lists;
}

}  // namespace

void HistoryAdd(uint8_t id, std::string_view text) {
  if (text.empty()) return;
  std::vector<std::string>& list = Lists()[id];
  const auto old = std::find(list.begin(), list.end(), text);
  if (old != list.end()) list.erase(old);
  list.insert(list.begin(), std::string(text));
  // The newest entry is at the front, so cutting the tail drops the oldest one.
  if (list.size() > static_cast<size_t>(kHistoryLimit)) list.resize(kHistoryLimit);
}

int HistoryCount(uint8_t id) {
  const auto it = Lists().find(id);
  return it == Lists().end() ? 0 : static_cast<int>(it->second.size());
}

std::string HistoryStr(uint8_t id, int index) {
  const auto it = Lists().find(id);
  if (it == Lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) return {};
  return it->second[static_cast<size_t>(index)];
}

void HistoryClear() {
  Lists().clear();
}

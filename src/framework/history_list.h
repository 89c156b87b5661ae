// The program's history lists: for each list id, the texts entered in the
// input lines that use it, most recent first. Every file dialog shares list 1,
// so a name typed in one is offered in all of them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The most entries one list keeps; older ones drop off the end.
constexpr int kHistoryLimit = 20;

// Puts text at the front of list id. An equal entry already in the list moves
// to the front instead of appearing twice; empty texts are not recorded.
void HistoryAdd(uint8_t id, std::string_view text);
// The number of entries of list id.
int HistoryCount(uint8_t id);
// Entry index of list id (0 = the most recent); empty when out of range.
std::string HistoryStr(uint8_t id, int index);
// Forgets every list.
void HistoryClear();

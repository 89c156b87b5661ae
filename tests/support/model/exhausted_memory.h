// A scope in which the song runs out of memory: every new track block the
// document asks for fails, as when the machine has none left, and the
// allocator in use before comes back at the end of the scope.
#pragma once

#include "document/model/tab_document.h"

namespace kordex_test {

class ExhaustedMemory {
 public:
  ExhaustedMemory() { TrackBlockSource = NoMemory; }
  ~ExhaustedMemory() { TrackBlockSource = saved_; }
  ExhaustedMemory(const ExhaustedMemory&) = delete;
  ExhaustedMemory& operator=(const ExhaustedMemory&) = delete;

 private:
  static TrackCells* NoMemory() { return nullptr; }

  TrackBlockAllocator saved_ = TrackBlockSource;
};

}  // namespace kordex_test

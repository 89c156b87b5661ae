// Whether an installed font draws the circled numbers 10 to 20 (U+2469 to
// U+2473), the frets 10 to 20 of the circled style. fontconfig knows; it is
// asked through its command-line tool, `fc-list :charset=2469-2473 file`, in
// a child process, so the editor links no font library and never waits for
// the answer: it reads the pipe when the child has written, and gives up
// (killing the child) at a deadline.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "os/time_source.h"

namespace platform {

enum class FontAnswer {
  kPending,  // the child is still looking
  kDraws,    // it listed a font
  kLacks,    // it listed none and ended well
  kUnknown,  // it could not start, failed, or gave no answer in time
};

class CircledFontQuestion {
 public:
  // Starts program (looked up on PATH) with the query; a program that cannot
  // start gives a question answered kUnknown at once.
  static std::unique_ptr<CircledFontQuestion> Ask(Clock::time_point give_up_at,
                                                  const std::string& program = "fc-list");

  ~CircledFontQuestion();
  CircledFontQuestion(const CircledFontQuestion&) = delete;
  CircledFontQuestion& operator=(const CircledFontQuestion&) = delete;

  // The pipe to wait on for the answer; -1 once answered.
  int Fd() const { return fd_; }
  Clock::time_point GiveUpAt() const { return give_up_at_; }

  // Reads what the child wrote, without blocking. At the end of its output
  // the child is collected and the answer is final; at now >= GiveUpAt the
  // child is killed and the answer is kUnknown.
  FontAnswer Answer(Clock::time_point now);

 private:
  CircledFontQuestion(pid_t child, int fd, Clock::time_point give_up_at)
      : child_(child), fd_(fd), give_up_at_(give_up_at) {}
  FontAnswer Finish(FontAnswer answer, bool kill_child);

  pid_t child_ = -1;
  int fd_ = -1;
  Clock::time_point give_up_at_;
  bool listed_ = false;  // the child wrote something
  FontAnswer answer_ = FontAnswer::kPending;
};

}  // namespace platform

// The card detection's probe: the editor's program started afresh with the
// hidden option (fork, then at once exec: nothing of the editor runs in the
// copy), its standard output the pipe the editor polls without waiting.
#include "app/card_detection.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "app/config_file.h"
#include "os/child_wait.h"
#include "sound/fm_stream_output.h"
#include "sound/sound_layer.h"

namespace {

// In the copy made by fork only calls that are safe there: the pipe becomes
// the standard output, then the program is started anew.
[[noreturn]] void StartProbe(const char* program, int fd) {
  if (dup2(fd, STDOUT_FILENO) < 0) _exit(127);
  close(fd);
  char* const argv[] = {const_cast<char*>(program), const_cast<char*>(kCardProbeOption), nullptr};
  execv(program, argv);
  _exit(127);
}

class KnownAnswer : public CardQuestion {
 public:
  explicit KnownAnswer(bool card_plays) : card_plays_(card_plays) {}
  std::optional<bool> Answer() override { return card_plays_; }

 private:
  bool card_plays_;
};

class ChildQuestion : public CardQuestion {
 public:
  ChildQuestion(pid_t child, int fd, std::chrono::steady_clock::time_point give_up_at)
      : child_(child), fd_(fd), give_up_at_(give_up_at) {}
  // Dropping the question early kills a child that is still trying; after an answer this changes
  // nothing.
  ~ChildQuestion() override { Finish(false, false); }
  ChildQuestion(const ChildQuestion&) = delete;
  ChildQuestion& operator=(const ChildQuestion&) = delete;

  std::optional<bool> Answer() override {
    if (answer_) return answer_;
    pollfd ready{fd_, POLLIN, 0};
    // A child that dies without writing also wakes poll, by hanging up the pipe. No byte is read
    // then, so got stays false and the answer is no card.
    if (poll(&ready, 1, 0) == 1) {
      char byte = 'N';
      const bool got = (ready.revents & POLLIN) != 0 && read(fd_, &byte, 1) == 1;
      return Finish(got && byte == 'Y', got);
    }
    if (std::chrono::steady_clock::now() >= give_up_at_) return Finish(false, false);
    return std::nullopt;
  }

 private:
  // Closes the pipe and collects the child, killing it first when it has
  // not answered; the first answer is kept.
  bool Finish(bool card_plays, bool answered) {
    // A positive child_ means the pid and fd_ are still owned; setting it to -1 below keeps a
    // second call from closing or killing anything twice.
    if (child_ > 0) {
      if (!answered) kill(child_, SIGKILL);
      close(fd_);
      platform::WaitForChild(child_);
      child_ = -1;
    }
    if (!answer_) answer_ = card_plays;
    return *answer_;
  }

  pid_t child_;
  int fd_;
  std::chrono::steady_clock::time_point give_up_at_;
  std::optional<bool> answer_;
};

std::unique_ptr<CardQuestion> AskWithDefaults() {
  return AskFmCardInChild();
}

}  // namespace

CardQuestionStarter StartCardQuestion = &AskWithDefaults;

int RunCardProbe() {
  char answer = 'N';
  {
    sound::FmStreamOutput output;
    SoundLayer layer(&output, nullptr);
    if (layer.SoundInit(sdOPL2, 0)) answer = 'Y';
  }
  return write(STDOUT_FILENO, &answer, 1) == 1 ? 0 : 1;
}

std::unique_ptr<CardQuestion> AnsweredCardQuestion(bool card_plays) {
  return std::make_unique<KnownAnswer>(card_plays);
}

std::unique_ptr<CardQuestion> AskFmCardInChild(std::chrono::milliseconds give_up,
                                               const std::string& program) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return AnsweredCardQuestion(false);
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return AnsweredCardQuestion(false);
  }
  if (child == 0) StartProbe(program.c_str(), fds[1]);
  close(fds[1]);
  return std::make_unique<ChildQuestion>(child, fds[0], std::chrono::steady_clock::now() + give_up);
}

uint16_t DefaultCardFor(bool card_plays) {
  return card_plays ? ckAdlib : ckNone;
}

// The card detection's child process: fork, try the FM output, write one
// byte, _exit (no destructors, no flushing of the editor's buffers).
#include "app/card_detection.h"

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include "app/config_file.h"
#include "platform/child_wait.h"
#include "sound/fm_stream_output.h"
#include "sound/sound_layer.h"

namespace {

bool ProbeWithDefaults() {
  return ProbeFmCardInChild();
}

[[noreturn]] void AnswerFromChild(int fd) {
  sound::FmStreamOutput output;
  SoundAttachFmOutput(&output);
  const char answer = SoundInit(sdOPL2, 0) ? 'Y' : 'N';
  SoundDone();
  SoundAttachFmOutput(nullptr);
  [[maybe_unused]] const ssize_t written = write(fd, &answer, 1);
  _exit(0);
}

}  // namespace

CardProbe DefaultCardProbe = &ProbeWithDefaults;

bool ProbeFmCardInChild(std::chrono::milliseconds give_up) {
  int fds[2];
  if (pipe(fds) != 0) return false;
  const pid_t child = fork();
  if (child < 0) {
    close(fds[0]);
    close(fds[1]);
    return false;
  }
  if (child == 0) {
    close(fds[0]);
    AnswerFromChild(fds[1]);
  }
  close(fds[1]);
  char answer = 'N';
  pollfd wait_for{fds[0], POLLIN, 0};
  const bool answered =
      poll(&wait_for, 1, static_cast<int>(give_up.count())) == 1 && read(fds[0], &answer, 1) == 1;
  close(fds[0]);
  if (!answered) kill(child, SIGKILL);
  platform::WaitForChild(child);
  return answered && answer == 'Y';
}

uint16_t DetectDefaultCard() {
  return DefaultCardProbe != nullptr && DefaultCardProbe() ? ckAdlib : ckNone;
}

// A soundfont the synthesiser cannot load says why: missing, not a regular
// file (a FIFO is refused without waiting for a writer), not readable, or
// not a soundfont.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "audio/gm_synth.h"
#include "support/temp_dir.h"

namespace {

using kordex_test::TempDir;

// Loads the soundfont in a child process (as user when root and user is not
// 0, since root reads any file) and returns the reason it gave.
std::string LoadRefusal(uid_t user, const std::string& path) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    if (geteuid() == 0 && user != 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(99);
    platform::GmSynth synth;
    std::string why;
    if (synth.Load(path, &why)) why = "loaded";
    (void)!write(pipe_fds[1], why.data(), why.size());
    _exit(0);
  }
  close(pipe_fds[1]);
  std::string why;
  char buffer[512];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) why.append(buffer, got);
  close(pipe_fds[0]);
  waitpid(child, nullptr, 0);
  return why;
}

TEST(SoundfontCheck, EachRefusalGivesItsOwnReason) {
  TempDir dir;
  chmod(dir.path().c_str(), 0755);
  const std::string fifo = dir.File("pipe.sf2");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
  const std::string locked = dir.Write("locked.sf2", "RIFF\x10\0\0\0sfbkLIST");
  chmod(locked.c_str(), 0);
  const uid_t user = geteuid() == 0 ? 65534 : 0;
  struct Case {
    std::string path;
    std::string reason;
  };
  const Case cases[] = {
      {dir.File("missing.sf2"), dir.File("missing.sf2") + ": no such soundfont"},
      {fifo, fifo + ": the soundfont is not a regular file"},
      {dir.path(), dir.path() + ": the soundfont is not a regular file"},
      {locked, locked + ": the soundfont cannot be read (Permission denied)"},
      {dir.Write("empty.sf2", ""), dir.File("empty.sf2") + ": not a soundfont"},
      {dir.Write("text.sf2", "RIFF this is no soundfont"),
       dir.File("text.sf2") + ": not a soundfont"},
  };
  for (const Case& c : cases) EXPECT_EQ(LoadRefusal(user, c.path), c.reason) << c.path;
}

}  // namespace

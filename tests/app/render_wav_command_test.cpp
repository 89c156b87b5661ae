// The --render-wav command: a song written to a complete WAV
// file, refused songs with the editor's words and no output, an endless
// repeat with its notice, and the executable's own dispatch.
#include "app/render_wav_command.h"
#include "document/model/tab_document.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "app/batch_commands.h"
#include "app/command_line.h"
#include "audio/wav_writer.h"
#include "files/kdx_file.h"
#include "support/temp_dir.h"

namespace {

using kordex_test::TempDir;

// Some tests call RunRenderWav directly, one goes through a forked child so that it can change
// user, and the last three start the built executable, where signals, limits and exit statuses are
// seen from outside. They share the fixture's own directory, so a file left behind shows up there.
class RenderWavCommandTest : public testing::Test {
 protected:
  // Puts one note in each of the first four columns, frets 1 to 4 above kFretBase, saves the song
  // and returns its path. A repeat_flag_column other than 0 sets cfRepeat on that column; with 16,
  // the last column of the first bar, the song repeats without end. 0 stands for no repeat, so
  // column 0 itself cannot be flagged.
  std::string SaveSong(int repeat_flag_column = 0) {
    TabDocument doc;
    InitFreshDocument(doc);
    for (int column = 1; column <= 4; ++column) {
      doc.CellAt(1, column).Fret[0] = static_cast<uint8_t>(kFretBase + column);
    }
    if (repeat_flag_column != 0) doc.ColumnFlags[repeat_flag_column] = cfRepeat;
    const std::string path = dir.path() + "SONG.KDX";
    EXPECT_TRUE(SaveDocumentFile(doc, path).saved);
    return path;
  }
  // Counts what stands directly in the directory, subdirectories as one entry each. Tests compare
  // it with the files they know of, so a forgotten temporary file of whatever name raises the
  // count.
  size_t Entries() const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path())) ++n;
    return n;
  }

  TempDir dir;
  // Messages of several runs in one test add up here, so a test that needs the words of a single
  // run takes a stream of its own.
  std::ostringstream err;
};

// Starts the built editor with args (standard input and output /dev/null,
// standard error into err_path) after prepare ran in the child; its pid.
template <typename Prepare>
pid_t StartKordex(const std::vector<std::string>& args, const std::string& err_path,
                  Prepare prepare) {
  const pid_t child = fork();
  if (child == 0) {
    const int null = open("/dev/null", O_RDWR);
    const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // Standard input and output go to /dev/null, so the editor finds no terminal there, while its
    // messages land in a file that the parent can read after the child has ended.
    dup2(null, 0);
    dup2(null, 1);
    dup2(err, 2);
    // A signal that is ignored stays ignored across execv. Without this reset, a test run started
    // with SIGHUP ignored, for example, would hand that on to the editor.
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGXFSZ}) ::signal(signal, SIG_DFL);
    // Runs after the fork and before execv: a resource limit set here carries over to the editor
    // but does not touch the test process.
    prepare();
    // The array holds pointers into args, not copies, and execv needs the null pointer at its end.
    // The const_casts are there only because execv takes pointers to non-const char.
    std::vector<char*> argv{const_cast<char*>(KORDEX_BINARY)};
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(KORDEX_BINARY, argv.data());
    // Reached only when execv fails. The child must not return into the test code, or two
    // processes would go on running the tests; 127 is the shell's status for a command that was
    // not found.
    _exit(127);
  }
  return child;
}

// Whether a temporary file of the safe replacement stands in the directory.
bool HoldsTemporaryFile(const std::string& dir) {
  // rfind with position 0 can match only at the start of the name, so this is a prefix test:
  // ".kordex-ab" counts, "OUT.WAV" does not.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().filename().string().rfind(".kordex-", 0) == 0) return true;
  }
  return false;
}

// Runs RunRenderWav in a child process, as user when root and user is not 0;
// what it said on err, then its exit status after a '|'.
std::string RenderInChild(uid_t user, const RenderWavRequest& request) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return "no pipe";
  const pid_t child = fork();
  if (child == 0) {
    close(pipe_fds[0]);
    // The group has to change first, since after setuid the process no longer has the right to
    // change it. If either call fails the child writes nothing, and the caller gets an empty
    // string that matches no expected text.
    if (geteuid() == 0 && user != 0 && (setgid(user) != 0 || setuid(user) != 0)) _exit(99);
    std::ostringstream words;
    const int status = RunRenderWav(request, words);
    const std::string said = words.str() + "|" + std::to_string(status);
    (void)!write(pipe_fds[1], said.data(), said.size());
    // Leaves without running exit handlers or flushing the stdio buffers copied from the parent,
    // which would print pending test output twice. The status of the render travels in the text,
    // so this 0 says nothing about it.
    _exit(0);
  }
  // The parent's copy of the write end must be closed, or read would not report the end of the
  // data once the child is gone. The pipe is emptied before waitpid, so a child with much to say
  // cannot block on a full pipe.
  close(pipe_fds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = read(pipe_fds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  close(pipe_fds[0]);
  waitpid(child, nullptr, 0);
  return said;
}

// A frame takes 4 bytes. The song's bar is 16 columns of 6000 frames, 96,000 in all, and the tail
// of two seconds adds another 96,000, so at least 192,000 frames are due; the fading notes may add
// less than half a second, 24,000 frames.
TEST_F(RenderWavCommandTest, ASongBecomesAWavFileOfItsLengthAndNothingElseIsLeft) {
  const RenderWavRequest request{SaveSong(), dir.path() + "OUT.WAV", sound::RenderCard::kAdlib};
  EXPECT_EQ(RunRenderWav(request, err), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string wav = dir.Read("OUT.WAV");
  // One bar at tempo 120, then the tail, then the released notes fading.
  const uint32_t frames = static_cast<uint32_t>((wav.size() - platform::kWavHeaderBytes) / 4);
  // The division above rounds down, so this equality fails if the data ends in the middle of a
  // frame.
  EXPECT_EQ(wav.size(), platform::kWavHeaderBytes + 4 * frames);
  EXPECT_GE(frames, 16 * 6000 + 2 * 48'000);
  EXPECT_LT(frames, 16 * 6000 + 2 * 48'000 + 24'000);
  const auto header = platform::WavHeader(4 * frames);
  EXPECT_EQ(wav.substr(0, header.size()), std::string(header.begin(), header.end()));
  EXPECT_EQ(Entries(), 2u) << "the song and the WAV file, no temporary file";
}

// From the command line to the file: bars 2 to 3 (32 columns) at half speed,
// 3000 frames a column twice as long, the trainer's passes, the count-in bar
// before the first; a bar the song lacks is refused.
TEST_F(RenderWavCommandTest, ALoopOfBarsRendersItsPassesAtTheirSpeeds) {
  struct Case {
    std::vector<std::string> options;
    uint32_t frames;
  };
  // Two seconds at 48,000 frames a second, added once per file and not once per pass.
  const uint32_t tail = 2 * 48'000;
  // The first case gives 4 passes of 32 columns at 12,000 frames, 1,536,000 plus the tail. The
  // metronome adds no length. The trainer plays its first pass at 50 percent and the second at
  // 100, where the third stays: 192,000 + 96,000 + 96,000 frames. The count-in adds one bar of
  // 96,000.
  const Case cases[] = {
      {{"--loop", "2-3", "--speed", "50"}, 4 * 32 * 12'000 + tail},  // 4 passes unless told
      {{"--loop=2-3", "--passes", "2", "--metronome"}, 2 * 32 * 6000 + tail},
      {{"--loop", "2-2", "--passes", "3", "--trainer", "50,50,100"},
       16 * 12'000 + 16 * 6000 + 16 * 6000 + tail},
      {{"--loop", "1-1", "--passes", "1", "--count-in"}, 16 * 6000 + 16 * 6000 + tail},
  };
  const std::string song = SaveSong();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.options));
    std::vector<std::string> args = {"--render-wav", song, dir.path() + "OUT.WAV"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    const CommandLine line = ParseCommandLine(args);
    ASSERT_EQ(line.action, CommandAction::kRenderWav) << line.error;
    EXPECT_EQ(RunBatchCommand(line, err, err), 0) << err.str();
    // Then the tail until the notes have faded.
    const size_t frames = (dir.Read("OUT.WAV").size() - platform::kWavHeaderBytes) / 4;
    EXPECT_GE(frames, c.frames);
    EXPECT_LT(frames, c.frames + 24'000);
  }
  // The parser does not know the song, so a well-formed range like 300-300 gets past it and is
  // refused with status 1 when the command runs. Reversed, zero, single or non-numeric bars below
  // are already errors of the command line.
  const CommandLine missing =
      ParseCommandLine({"--render-wav", song, dir.path() + "OUT.WAV", "--loop", "300-300"});
  EXPECT_EQ(RunBatchCommand(missing, err, err), 1);
  EXPECT_NE(err.str().find("The song has no bar 300."), std::string::npos) << err.str();
  for (const char* bad : {"3-2", "0-1", "2", "a-b"}) {
    EXPECT_EQ(ParseCommandLine({"--render-wav", song, "OUT.WAV", "--loop", bad}).action,
              CommandAction::kError)
        << bad;
  }
  EXPECT_EQ(ParseCommandLine({"--render-wav", song, "OUT.WAV", "--trainer", "60,5"}).action,
            CommandAction::kError);
}

TEST_F(RenderWavCommandTest, AnUnreadableOrDamagedSongIsRefusedWithoutOutput) {
  dir.Write("OUT.WAV", "the old file");
  dir.Write("BAD.KDX", "this is no song at all, just text of some length to read.");
  for (const std::string& song : {dir.path() + "MISSING.KDX", dir.path() + "BAD.KDX"}) {
    std::ostringstream words;
    EXPECT_EQ(RunRenderWav({song, dir.path() + "OUT.WAV"}, words), 1);
    const OpenResult editor = OpenDocumentFile(song);
    // The expected words come from OpenDocumentFile itself, so the command and the editor cannot
    // drift apart in what they say about the same bad song.
    EXPECT_EQ(words.str(), editor.message.AsLines() + "\n");
    EXPECT_EQ(dir.Read("OUT.WAV"), "the old file");
  }
  EXPECT_EQ(Entries(), 2u);
}

TEST_F(RenderWavCommandTest, AnEndlessRepeatStopsWithANotice) {
  // The flag on column 16 makes the first bar repeat for ever, so only the longest duration, set
  // to 60 seconds here, ends the render. Being cut short is a notice, not a failure: the status
  // stays 0 and the file is complete.
  const RenderWavRequest request{SaveSong(16), dir.path() + "OUT.WAV"};
  EXPECT_EQ(RunRenderWav(request, err,
                         {.tail = 2 * sound::kNsPerSecond, .longest = 60 * sound::kNsPerSecond}),
            0);
  EXPECT_EQ(err.str(), "A section repeats for ever: the rendering stopped after 1 minutes.\n");
  const size_t size = dir.Read("OUT.WAV").size();  // a minute, and the last notes fading
  EXPECT_GE(size, platform::kWavHeaderBytes + 4u * 60 * 48'000);
  EXPECT_LT(size, platform::kWavHeaderBytes + 4u * (60 * 48'000 + 24'000));
}

TEST_F(RenderWavCommandTest, AStopRequestEndsTheRenderWithTheSignalsStatusAndNoFileLeft) {
  const std::string song = SaveSong(16);
  dir.Write("OUT.WAV", "the old file");
  int chunks = 0;
  // The render polls this function; 0 means go on, another value is the signal to stop for. The
  // 21st call answers SIGTERM, so the stop comes after work has begun, and the status is 128 + 15
  // = 143.
  const StopRequest stop_after_some = [&chunks] { return ++chunks > 20 ? SIGTERM : 0; };
  EXPECT_EQ(RunRenderWav({song, dir.path() + "OUT.WAV"}, err, {}, stop_after_some), 143);
  EXPECT_EQ(err.str(), "Interrupted by SIGTERM: " + dir.path() + "OUT.WAV was not written.\n");
  EXPECT_EQ(dir.Read("OUT.WAV"), "the old file");
  EXPECT_EQ(Entries(), 2u) << "no temporary file";
}

TEST_F(RenderWavCommandTest, AMinusStreamsTheWavWithItsSizesAtTheirMaximum) {
  const std::string stream_path = dir.path() + "stream";
  const int fd = open(stream_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(fd, 0);
  RenderWavRequest request{SaveSong(), "-", sound::RenderCard::kAdlib};
  // With "-" as output the sound goes to this descriptor. A file stands in for the pipe so that
  // the bytes can be read back; the header is still the streamed one, not one with the real
  // length.
  request.standard_output = fd;
  EXPECT_EQ(RunRenderWav(request, err), 0) << err.str();
  close(fd);
  EXPECT_EQ(err.str(), "");
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "-"));
  const std::string wav = dir.Read("stream");
  const size_t frames = (wav.size() - platform::kWavHeaderBytes) / 4;
  EXPECT_EQ(wav.size(), platform::kWavHeaderBytes + 4 * frames);
  EXPECT_GE(frames, 16 * 6000 + 2 * 48'000);
  EXPECT_LT(frames, 16 * 6000 + 2 * 48'000 + 24'000);
  const auto header = platform::StreamedWavHeader();
  EXPECT_EQ(wav.substr(0, header.size()), std::string(header.begin(), header.end()));
}

TEST_F(RenderWavCommandTest, AFileThatCannotBeCreatedSaysWhy) {
  const std::string song = SaveSong();
  ASSERT_EQ(mkfifo((dir.path() + "PIPE.WAV").c_str(), 0600), 0);
  std::filesystem::create_directory(dir.path() + "FOLDER.WAV");
  std::filesystem::create_directory(dir.path() + "locked");
  // The locked folder is read-only for the one who renders: another user
  // when the tests run as root (who may write anywhere).
  const uid_t user = geteuid() == 0 ? 65534 : 0;
  chmod(dir.path().c_str(), 0755);
  chmod(song.c_str(), 0644);
  chmod((dir.path() + "locked").c_str(), 0555);
  struct Case {
    std::string output;
    std::string reason;
  };
  const Case cases[] = {{"PIPE.WAV", "Not a regular file"},
                        {"FOLDER.WAV", "Not a regular file"},
                        {"locked/OUT.WAV", "Permission denied"},
                        {"missing/OUT.WAV", "No such file or directory"}};
  for (const Case& c : cases) {
    const std::string path = dir.path() + c.output;
    EXPECT_EQ(RenderInChild(user, {song, path}),
              "Error creating file: " + path + "\n" + c.reason + "\n|1");
  }
  EXPECT_TRUE(std::filesystem::is_empty(dir.path() + "locked"));
}

// The built editor, stopped by each signal while it writes a long WAV: the
// shell's status, a line on stderr and no temporary file.
TEST_F(RenderWavCommandTest, ASignalDuringTheWriteLeavesNothingBehind) {
  const std::string song = SaveSong(16);  // repeats for ever: 20 minutes of sound
  struct Case {
    int signal;
    int status;
    const char* name;
  };
  for (const Case& c :
       {Case{SIGTERM, 143, "SIGTERM"}, Case{SIGINT, 130, "SIGINT"}, Case{SIGHUP, 129, "SIGHUP"}}) {
    SCOPED_TRACE(c.name);
    const std::string out = dir.path() + "OUT.WAV";
    const pid_t child = StartKordex({"--render-wav", song, out}, dir.path() + "stderr", [] {});
    // The signal is sent once the temporary file exists, so it lands in the write.
    while (!HoldsTemporaryFile(dir.path())) {
      // waitpid answers 0 while the child runs. Another answer means it ended before its temporary
      // file was seen, and waiting for that file would not end.
      if (waitpid(child, nullptr, WNOHANG) != 0) break;
      sched_yield();
    }
    kill(child, c.signal);
    int status = 0;
    waitpid(child, &status, 0);
    // The editor has to catch the signal, clean up and exit by itself with 128 plus the signal's
    // number, as 128 + 2 = 130 for SIGINT.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
    EXPECT_EQ(WEXITSTATUS(status), c.status);
    EXPECT_EQ(dir.Read("stderr"),
              std::string("Interrupted by ") + c.name + ": " + out + " was not written.\n");
    EXPECT_FALSE(HoldsTemporaryFile(dir.path()));
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

TEST_F(RenderWavCommandTest, TheFileSizeLimitFailsTheWriteWithItsReason) {
  const std::string song = SaveSong(16);
  const std::string out = dir.path() + "OUT.WAV";
  const pid_t child = StartKordex({"--render-wav", song, out}, dir.path() + "stderr", [] {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // One megabyte is reached after about 5.5 seconds of sound at 192,000 bytes a second, far
    // below the endless song's length. Only the soft limit is lowered. Past it the system sends
    // SIGXFSZ, which by default ends the process, so status 1 with a message shows that the write
    // failed in the ordinary way.
    limit.rlim_cur = 1 << 20;
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status)) << "not ended by SIGXFSZ";
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(dir.Read("stderr"), "Error writing file: " + out + "\nFile too large\n");
  EXPECT_FALSE(HoldsTemporaryFile(dir.path()));
  EXPECT_FALSE(std::filesystem::exists(out));
}

TEST_F(RenderWavCommandTest, TheExecutableDispatchesTheCommandWithoutAScreen) {
  const std::string song = SaveSong();
  const std::string command = std::string(KORDEX_BINARY) + " --render-wav '" + song + "' '" +
                              dir.path() + "OUT.WAV' --card sbpro </dev/null >'" + dir.path() +
                              "stdout' 2>&1";
  // std::system returns a wait status, not the exit code, hence the macros. The shell sends both
  // output streams into one file, so an empty file means that neither said anything.
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << dir.Read("stdout");
  EXPECT_EQ(dir.Read("stdout"), "") << "nothing on the terminal";
  EXPECT_GT(dir.Read("OUT.WAV").size(), platform::kWavHeaderBytes + 4u * 48'000);

  const std::string missing = std::string(KORDEX_BINARY) + " --render-wav '" + dir.path() +
                              "NONE.KDX' '" + dir.path() + "NONE.WAV' 2>/dev/null";
  const int refused = std::system(missing.c_str());
  ASSERT_TRUE(WIFEXITED(refused));
  EXPECT_EQ(WEXITSTATUS(refused), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.path() + "NONE.WAV"));
}

}  // namespace

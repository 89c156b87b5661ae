// The first start's sound card: whether an Adlib-compatible FM chip answers
// (SoundInit(sdOPL2, 0)). Trying it opens the audio device, and that loads
// the sound module with the audio libraries; so the question is asked in a
// short-lived process of its own, the editor's program started afresh with a
// hidden option, which answers through a pipe and exits; the editor itself
// maps none of the libraries until a playback needs them (and no library
// runs in a copy of a process that may have threads). The editor keeps
// taking keys while the probe tries: it looks for the answer at its
// wake-ups, never waiting for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A card question under way.
class CardQuestion {
 public:
  virtual ~CardQuestion() = default;
  // True when the FM card played, false when it did not (or the child
  // failed or gave no answer in time); nullopt while the child still tries.
  // Never blocks.
  virtual std::optional<bool> Answer() = 0;
};

// The hidden option that makes the program the probe: it tries the FM card,
// writes "Y" or "N" on its standard output and exits.
inline constexpr char kCardProbeOption[] = "--probe-fm-card";
// The probe itself (main runs it for kCardProbeOption); the exit status.
int RunCardProbe();

// Asks `program` (the running editor's own file by default) started with
// kCardProbeOption, given up (the probe killed) after `give_up`.
std::unique_ptr<CardQuestion> AskFmCardInChild(
    std::chrono::milliseconds give_up = std::chrono::milliseconds(3000),
    const std::string& program = "/proc/self/exe");

// The question the application asks (tests put their own here).
using CardQuestionStarter = std::unique_ptr<CardQuestion> (*)();
extern CardQuestionStarter StartCardQuestion;

// A question answered at once, for a starter that knows the answer.
std::unique_ptr<CardQuestion> AnsweredCardQuestion(bool card_plays);

// The card kind to store for an answer: ckAdlib or ckNone.
uint16_t DefaultCardFor(bool card_plays);

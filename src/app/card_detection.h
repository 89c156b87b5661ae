// The first start's sound card: whether an Adlib-compatible FM chip answers
// (SoundInit(sdOPL2, 0)). Trying it opens the audio device, and that loads
// the sound module with the audio libraries; so the question is asked in a
// short-lived child process that reports through a pipe and exits, and the
// editor itself maps none of them until a playback needs them. The editor
// keeps taking keys while the child tries: it looks for the answer at its
// wake-ups, never waiting for it.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

// A card question under way.
class CardQuestion {
 public:
  virtual ~CardQuestion() = default;
  // True when the FM card played, false when it did not (or the child
  // failed or gave no answer in time); nullopt while the child still tries.
  // Never blocks.
  virtual std::optional<bool> Answer() = 0;
};

// Asks in a child process, given up (the child killed) after `give_up`.
std::unique_ptr<CardQuestion> AskFmCardInChild(
    std::chrono::milliseconds give_up = std::chrono::milliseconds(3000));

// The question the application asks (tests put their own here).
using CardQuestionStarter = std::unique_ptr<CardQuestion> (*)();
extern CardQuestionStarter StartCardQuestion;

// A question answered at once, for a starter that knows the answer.
std::unique_ptr<CardQuestion> AnsweredCardQuestion(bool card_plays);

// The card kind to store for an answer: ckAdlib or ckNone.
uint16_t DefaultCardFor(bool card_plays);

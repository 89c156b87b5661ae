// The first start's sound card: whether an Adlib-compatible FM chip answers
// (SoundInit(sdOPL2, 0)). Trying it opens the audio device, and that loads
// the sound module with the audio libraries; so the question is asked in a
// short-lived child process that reports through a pipe and exits, and the
// editor itself maps none of them until a playback needs them.
#pragma once

#include <chrono>
#include <cstdint>

// True when the FM card answered in the child; false when it did not, the
// child failed or did not answer within `give_up`.
bool ProbeFmCardInChild(std::chrono::milliseconds give_up = std::chrono::milliseconds(3000));

// The probe the application asks (tests put their own answer here).
using CardProbe = bool (*)();
extern CardProbe DefaultCardProbe;

// The card kind to store from the probe's answer: ckAdlib or ckNone.
uint16_t DetectDefaultCard();

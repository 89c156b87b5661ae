// A sound layer that records what the sequencer asks of it, with the time of
// each operation, and a clock that a test moves by hand.
#pragma once

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "sound/sound_events.h"
#include "sound/sound_operations.h"

namespace kordex_test {

class VirtualClock : public sound::PlaybackClock {
 public:
  sound::TimelineNs Now() override { return now; }
  sound::TimelineNs now = 0;
};

// Every operation as one line: "@<ms> <op> <arguments>", the time in
// milliseconds with three decimals, e.g. "@12.000 on 0 45 96".
class RecordingSound : public sound::SoundOperations {
 public:
  bool answers = true;  // what SoundInit reports
  std::vector<std::string> ops;
  // Notes switched on and not yet off, as channel * 128 + note.
  std::multiset<int> sounding;
  // A data byte above 127 or a channel above 15 was handed over.
  bool bad_byte = false;

  bool SoundInit(int kind, uint16_t port) override {
    Add("init " + std::to_string(kind) + " " + std::to_string(port));
    return answers;
  }
  void SoundSetEventTime(sound::TimelineNs when) override { time_ = when; }
  void SoundProgramChange(uint8_t channel, uint8_t program) override {
    Check(channel, program, 0);
    Add("program " + Args(channel, program));
  }
  void SoundNoteOn(uint8_t channel, uint8_t note, uint8_t velocity) override {
    Check(channel, note, velocity);
    Add("on " + Args(channel, note, velocity));
    sounding.insert(channel * 128 + note);
  }
  void SoundNoteOff(uint8_t channel, uint8_t note, uint8_t velocity) override {
    Check(channel, note, velocity);
    Add("off " + Args(channel, note, velocity));
    Forget(channel * 128 + note);
  }
  void SoundNoteChange(uint8_t channel, uint8_t old_note, uint8_t new_note,
                       uint8_t velocity) override {
    Check(channel, old_note, velocity);
    Check(channel, new_note, 0);
    Add("change " + Args(channel, old_note, new_note) + " " + std::to_string(velocity));
    Forget(channel * 128 + old_note);
    sounding.insert(channel * 128 + new_note);
  }
  void SoundAllNotesOff(uint8_t channel) override {
    Check(channel, 0, 0);
    Add("alloff " + std::to_string(channel));
    sounding.erase(sounding.lower_bound(channel * 128), sounding.lower_bound(channel * 128 + 128));
  }
  void SoundEndPlayback() override { Add("release"); }

  // The recorded lines that start with prefix after their time ("on", "off").
  std::vector<std::string> Only(const std::string& op) const {
    std::vector<std::string> found;
    for (const std::string& line : ops) {
      if (line.find(" " + op + " ") != std::string::npos) found.push_back(line);
    }
    return found;
  }

 private:
  static std::string Args(int a, int b) { return std::to_string(a) + " " + std::to_string(b); }
  static std::string Args(int a, int b, int c) { return Args(a, b) + " " + std::to_string(c); }
  void Add(const std::string& text) {
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "@%.3f ", static_cast<double>(time_) / 1e6);
    ops.push_back(stamp + text);
  }
  void Check(int channel, int a, int b) {
    if (channel > 15 || a > 127 || b > 127) bad_byte = true;
  }
  void Forget(int key) {
    auto it = sounding.find(key);
    if (it != sounding.end()) sounding.erase(it);
  }

  sound::TimelineNs time_ = 0;
};

}  // namespace kordex_test

// The "MPU-401 MIDI Out" card on Linux: a system MIDI port (ALSA sequencer or
// JACK, see platform/midi_port.h) chosen by $KORDEX_MIDI_PORT. The port number
// of the configuration chooses no device. Each message leaves the moment the
// layer hands it over, which the sequencer does at the message's ideal time;
// how late that was is recorded.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "audio/midi_port.h"
#include "os/time_source.h"
#include "sound/device_worker.h"
#include "sound/sound_layer.h"

namespace sound {

class MidiPortOutput : public SoundOutput, public MidiMessageSink {
 public:
  // How many lateness figures one playback keeps (the first ones).
  static constexpr size_t kMaxLatenessRecords = 1 << 16;

  // Lateness is measured on `time` (the machine's steady clock in the editor).
  explicit MidiPortOutput(const platform::TimeSource& time = platform::SteadyTime(),
                          std::string module_file = KORDEX_SOUND_MODULE_FILE);

  // Opens the port for sdMPU401 (any other kind does not open).
  platform::UserMessage Open(uint8_t kind, uint16_t port) override;
  void Close() override;
  void PrepareOpen(uint8_t kind) override;
  void DropPrepared() override;
  MidiMessageSink* MidiSink() override { return port_.IsOpen() ? this : nullptr; }
  bool Failed() override { return port_.Failed(); }
  platform::UserMessage FailureReason() override;

  void SendMessage(TimelineNs when, const uint8_t* bytes, size_t count) override;

  // Where closing the port goes (null: Close waits for it; on JACK it lets
  // the last messages leave first); the next Open waits for it.
  void SetCloser(DeviceWorker* worker) { closer_ = worker; }

  // The open port ("JACK: midi_dump:input"), and why the last Open failed.
  std::string PortName() const { return port_name_; }
  const platform::UserMessage& OpenFailure() const { return failure_; }
  // How late each message of the playback under way (or the last one) left,
  // in nanoseconds after its ideal time on the system clock.
  const std::vector<int64_t>& LatenessNs() const { return lateness_ns_; }
  // The ideal time of each of those messages on the timeline.
  const std::vector<TimelineNs>& IdealNs() const { return ideal_ns_; }

 private:
  const platform::TimeSource& time_;
  platform::MidiPort port_;
  platform::UserMessage failure_;
  std::string port_name_;
  std::vector<int64_t> lateness_ns_;
  std::vector<TimelineNs> ideal_ns_;
  DeviceWorker* closer_ = nullptr;
  // What PrepareOpen found, until an Open takes it (empty: the port is open).
  std::optional<platform::UserMessage> prepared_;

  platform::UserMessage OpenNow();
};

}  // namespace sound

// Reading one bar of one track of a Guitar Pro 3-5 file: its beats, their
// notes, note and beat effects, mix-table changes, and the chord diagrams,
// which are read through and dropped.
#pragma once

#include "files/gp_song.h"
#include "files/gp_stream.h"

namespace files::gp {

class BeatReader {
 public:
  BeatReader(ByteStream& in, const Song& song) : in_(in), song_(song) {}

  // The beats of one voice: a count, then the beats. strings is the track's.
  void ReadVoice(std::vector<Beat>& beats, int strings);

 private:
  void ReadBeat(Beat& beat, int strings);
  void ReadChord(int strings);
  void ReadBeatEffects(Beat& beat);
  void ReadMixChange(MixChange& mix);
  void ReadNote(Note& note);
  void ReadNoteEffects(Note& note);
  void ReadGrace();
  void ReadHarmonic();
  Bend ReadBend();
  bool V4() const { return song_.version >= 4; }
  bool V5() const { return song_.version >= 5; }

  ByteStream& in_;
  const Song& song_;
};

}  // namespace files::gp

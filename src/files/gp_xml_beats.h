// A voice of a Guitar Pro 6-8 score into the beats of the song the readers
// give: each beat's length from its rhythm (note value, dots, tuplet), its
// notes with their string (the score counts from the lowest string, the song
// from the highest), fret and effects, strokes, slaps and texts. Grace beats
// take no time: they mark the note that follows them.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "files/gp_song.h"
#include "files/gp_xml_index.h"

namespace files::gp {

class GpifBeatReader {
 public:
  GpifBeatReader(const GpifIndex& index, GpifBudget& budget) : index_(index), budget_(budget) {}

  // Appends the beats of the voice to beats; false when the voice refers to
  // something the score does not hold or the song outgrows its budget.
  bool ReadVoice(int64_t voice_id, int strings, std::vector<Beat>& beats);

 private:
  // grace: the beat is a grace beat, which takes no time.
  bool ReadBeat(pugi::xml_node node, int strings, Beat& beat, bool& grace);
  bool ReadNotes(std::string_view note_ids, bool tremolo, int strings, Beat& beat);
  int Ticks(pugi::xml_node rhythm, bool& tuplet) const;

  const GpifIndex& index_;
  GpifBudget& budget_;
};

}  // namespace files::gp

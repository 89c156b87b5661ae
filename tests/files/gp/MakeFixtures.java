// Writes the Guitar Pro fixtures of the import tests with TuxGuitar's
// writers (Debian's tuxguitar package). Run by hand through make-fixtures;
// the tests read only the files it wrote.
import java.io.FileOutputStream;
import java.io.OutputStream;
import java.util.ArrayList;
import java.util.List;

import org.herac.tuxguitar.io.base.TGSongWriterHandle;
import org.herac.tuxguitar.io.gtp.GP3OutputStream;
import org.herac.tuxguitar.io.gtp.GP4OutputStream;
import org.herac.tuxguitar.io.gtp.GP5OutputStream;
import org.herac.tuxguitar.io.gtp.GTPOutputStream;
import org.herac.tuxguitar.io.gtp.GTPSettings;
import org.herac.tuxguitar.song.factory.TGFactory;
import org.herac.tuxguitar.song.models.*;
import org.herac.tuxguitar.song.models.effects.*;

public class MakeFixtures {
  static final TGFactory f = new TGFactory();
  static final long Q = TGDuration.QUARTER_TIME;

  static TGSong song;

  static TGSong newSong(String title, String artist) {
    song = f.newSong();
    song.setName(title);
    song.setArtist(artist);
    song.setAlbum("Fixtures");
    song.setAuthor("Kordex");
    song.setCopyright("none");
    return song;
  }

  static TGMeasureHeader header(int numerator, int denominator, int tempo) {
    TGMeasureHeader h = f.newHeader();
    int n = song.countMeasureHeaders();
    long start = Q;
    if (n > 0) {
      TGMeasureHeader last = song.getMeasureHeader(n - 1);
      start = last.getStart() + last.getLength();
    }
    h.setNumber(n + 1);
    h.setStart(start);
    h.getTimeSignature().setNumerator(numerator);
    h.getTimeSignature().getDenominator().setValue(denominator);
    h.getTempo().setValue(tempo);
    song.addMeasureHeader(h);
    return h;
  }

  static TGTrack track(String name, int program, int volume, boolean drums, int capo, int... tuning) {
    TGChannel channel = f.newChannel();
    int id = song.countChannels() + 1;
    channel.setChannelId(id);
    channel.setName(name);
    channel.setProgram((short) program);
    channel.setVolume((short) volume);
    if (drums) channel.setBank(TGChannel.DEFAULT_PERCUSSION_BANK);
    song.addChannel(channel);
    TGTrack t = f.newTrack();
    t.setNumber(song.countTracks() + 1);
    t.setName(name);
    t.setChannelId(id);
    t.setOffset(capo);
    List<TGString> strings = new ArrayList<>();
    for (int i = 0; i < tuning.length; i++) {
      TGString s = f.newString();
      s.setNumber(i + 1);
      s.setValue(tuning[i]);
      strings.add(s);
    }
    t.setStrings(strings);
    for (int i = 0; i < song.countMeasureHeaders(); i++) {
      TGMeasure m = f.newMeasure(song.getMeasureHeader(i));
      t.addMeasure(m);
    }
    song.addTrack(t);
    return t;
  }

  // One beat of a voice: its start within the bar in sixteenths (or any
  // tick count through ticksFrom), its length, and its notes as
  // "string:fret" pairs.
  static class B {
    final TGBeat beat;
    final TGVoice voice;

    B(TGTrack t, int bar, long offset, int voiceIndex, int length, String notes) {
      TGMeasure m = t.getMeasure(bar - 1);
      TGBeat found = null;
      long start = m.getStart() + offset;
      for (int i = 0; i < m.countBeats(); i++) {
        if (m.getBeat(i).getStart() == start) found = m.getBeat(i);
      }
      if (found == null) {
        found = f.newBeat();
        found.setStart(start);
        m.addBeat(found);
      }
      beat = found;
      voice = beat.getVoice(voiceIndex);
      voice.setEmpty(false);
      voice.getDuration().setValue(length);
      if (!notes.isEmpty()) {
        for (String pair : notes.split(" ")) {
          String[] p = pair.split(":");
          TGNote n = f.newNote();
          n.setString(Integer.parseInt(p[0]));
          n.setValue(Integer.parseInt(p[1]));
          n.setVelocity(95);
          voice.addNote(n);
        }
      }
    }

    TGNote note(int i) { return voice.getNote(i); }
    TGNoteEffect fx(int i) { return note(i).getEffect(); }
    B dotted() { voice.getDuration().setDotted(true); return this; }
    B triplet() {
      voice.getDuration().getDivision().setEnters(3);
      voice.getDuration().getDivision().setTimes(2);
      return this;
    }
    B text(String value) {
      TGText t = f.newText();
      t.setValue(value);
      beat.setText(t);
      return this;
    }
    B stroke(int direction) {
      beat.getStroke().setDirection(direction);
      beat.getStroke().setValue(16);
      return this;
    }
    B bend(int i, int... positionValue) {
      TGEffectBend b = f.newEffectBend();
      for (int k = 0; k < positionValue.length; k += 2) b.addPoint(positionValue[k], positionValue[k + 1]);
      fx(i).setBend(b);
      return this;
    }
  }

  static long sixteenths(int n) { return n * Q / 4; }

  static B at(TGTrack t, int bar, int sixteenth, int length, String notes) {
    return new B(t, bar, sixteenths(sixteenth), 0, length, notes);
  }

  static B at2(TGTrack t, int bar, int sixteenth, int length, String notes) {
    return new B(t, bar, sixteenths(sixteenth), 1, length, notes);
  }

  static void write(GTPOutputStream out, String path) throws Exception {
    try (OutputStream file = new FileOutputStream(path)) {
      TGSongWriterHandle handle = new TGSongWriterHandle();
      handle.setFactory(f);
      handle.setSong(song);
      handle.setOutputStream(file);
      out.write(handle);
    }
  }

  static final int[] GUITAR = {64, 59, 55, 50, 45, 40};

  // One guitar track through every effect, the same in every version.
  static void effectsSong() {
    newSong("Effects", "Kordex Fixtures");
    for (int i = 0; i < 5; i++) header(4, 4, i == 3 ? 90 : 120);
    TGTrack g = track("Guitar", 27, 104, false, 0, GUITAR);
    // Bar 1: hammer-on, pull-off, slides, a chord.
    at(g, 1, 0, 8, "1:3").fx(0).setHammer(true);
    at(g, 1, 2, 8, "1:5").fx(0).setHammer(true);
    at(g, 1, 4, 8, "1:3").fx(0).setSlide(true);
    at(g, 1, 6, 8, "1:7").fx(0).setSlide(true);
    at(g, 1, 8, 4, "1:5");
    at(g, 1, 12, 4, "1:0 2:1 3:0");
    // Bar 2: vibrato, dead note, ghost, harmonic, tapping, slap, pop, tremolo picking.
    at(g, 2, 0, 8, "2:5").fx(0).setVibrato(true);
    at(g, 2, 2, 8, "2:0").fx(0).setDeadNote(true);
    at(g, 2, 4, 8, "2:5").fx(0).setGhostNote(true);
    TGEffectHarmonic h = f.newEffectHarmonic();
    h.setType(TGEffectHarmonic.TYPE_NATURAL);
    h.setData(0);
    at(g, 2, 6, 8, "2:12").fx(0).setHarmonic(h);
    at(g, 2, 8, 8, "1:12").fx(0).setTapping(true);
    at(g, 2, 10, 8, "6:3").fx(0).setSlapping(true);
    at(g, 2, 12, 8, "5:5").fx(0).setPalmMute(true);
    TGEffectTremoloPicking tp = f.newEffectTremoloPicking();
    tp.getDuration().setValue(32);
    at(g, 2, 14, 8, "3:7").fx(0).setTremoloPicking(tp);
    // Bar 3: a quick whole-tone bend, a slow semitone bend, a bend released to a
    // quarter tone above the fret, a pre-bend.
    // TuxGuitar's bend unit is written as 25, a quarter tone: 4 is a whole tone.
    at(g, 3, 0, 4, "3:7").bend(0, 0, 0, 0, 4, 12, 4);
    at(g, 3, 4, 4, "3:7").bend(0, 0, 0, 6, 2, 12, 2);
    at(g, 3, 8, 4, "3:7").bend(0, 0, 0, 3, 4, 6, 4, 9, 1, 12, 1);
    at(g, 3, 12, 4, "3:7").bend(0, 0, 4, 12, 4);
    // Bar 4 (tempo 90): eighths, a triplet, 32nds, a tie, a rest.
    at(g, 4, 0, 8, "1:1");
    at(g, 4, 2, 8, "1:2");
    long third = Q / 3;
    new B(g, 4, sixteenths(4), 0, 8, "1:3").triplet();
    new B(g, 4, sixteenths(4) + third, 0, 8, "1:4").triplet();
    new B(g, 4, sixteenths(4) + 2 * third, 0, 8, "1:5").triplet();
    at(g, 4, 8, 32, "2:1");
    new B(g, 4, sixteenths(8) + Q / 8, 0, 32, "2:2");
    at(g, 4, 9, 16, "2:3");
    at(g, 4, 10, 8, "2:4").dotted();
    at(g, 4, 13, 8, "2:4").note(0).setTiedNote(true);
    new B(g, 4, sixteenths(15), 0, 16, "");
    // Bar 5: strokes, a beat text.
    at(g, 5, 0, 4, "1:0 2:0 3:1 4:2").stroke(TGStroke.STROKE_DOWN).text("Ende");
    at(g, 5, 4, 4, "1:0 2:0 3:1 4:2").stroke(TGStroke.STROKE_UP);
    at(g, 5, 8, 2, "6:0");
  }

  // Six tracks (guitar with two voices and a capo, bass, banjo, drums, a
  // seven-string, a five-string bass), repeats with and without endings,
  // 6/8 and 7/8 bars, a marker, lyrics and non-ASCII texts.
  static void tracksSong() {
    newSong("Caf\u00e9 Stra\u00dfe", "J\u00fcrgen \u00c6");
    header(4, 4, 100).setRepeatOpen(true);
    song.getMeasureHeader(0).setMarker(marker(1, "Intro"));
    header(4, 4, 100).setRepeatClose(2);
    header(6, 8, 100).setRepeatOpen(true);
    header(6, 8, 100).setRepeatAlternative(1);
    song.getMeasureHeader(3).setRepeatClose(1);
    header(6, 8, 100).setRepeatAlternative(2);
    header(7, 8, 100);
    TGTrack g = track("Guitar", 25, 96, false, 2, GUITAR);
    TGTrack bass = track("Bass", 33, 112, false, 0, 43, 38, 33, 28);
    TGTrack banjo = track("Banjo", 105, 80, false, 0, 62, 59, 55, 50, 67);
    TGTrack drums = track("Drums", 0, 127, true, 0, 64, 59, 55, 50, 45, 40);
    TGTrack seven = track("Seven", 29, 96, false, 0, 64, 59, 55, 50, 45, 40, 35);
    TGTrack five = track("Five Bass", 34, 96, false, 0, 43, 38, 33, 28, 23);
    for (int bar = 1; bar <= 6; bar++) {
      int lengthSixteenths = bar <= 2 ? 16 : bar <= 5 ? 12 : 14;
      at(g, bar, 0, 4, "1:" + bar);
      at(g, bar, 4, 4, "1:" + (bar + 2));
      at2(g, bar, 0, 2, "6:" + bar + " 1:9");
      at(bass, bar, 0, 4, "4:" + bar);
      at(banjo, bar, 2, 8, "5:0");
      at(drums, bar, 0, 4, "1:36");
      at(seven, bar, 0, 4, "7:0");
      at(five, bar, 0, 4, "5:" + bar);
      if (lengthSixteenths > 8) at(bass, bar, 8, 4, "3:2");
    }
    TGLyric lyric = g.getLyrics();
    lyric.setFrom(1);
    lyric.setLyrics("la li-lo");
  }

  // The benchmark's song: 200 bars of four tracks, eighth-note chords with
  // hammer-ons and vibrato, a sixteenth run in every fourth bar.
  static void longSong() {
    newSong("Long", "Kordex Fixtures");
    for (int i = 0; i < 200; i++) header(4, 4, 120);
    TGTrack[] tracks = {
        track("Lead", 29, 96, false, 0, GUITAR), track("Rhythm", 27, 96, false, 0, GUITAR),
        track("Bass", 33, 112, false, 0, 43, 38, 33, 28), track("Clean", 25, 80, false, 0, GUITAR)};
    for (int bar = 1; bar <= 200; bar++) {
      for (int t = 0; t < tracks.length; t++) {
        if (bar % 4 == 0 && t == 0) {
          for (int i = 0; i < 16; i++) at(tracks[t], bar, i, 16, "1:" + (i % 12)).fx(0).setHammer(i % 2 == 0);
          continue;
        }
        for (int i = 0; i < 8; i++) {
          String notes = t == 2 ? "4:" + (bar % 5) : "1:" + (i % 5) + " 2:" + (bar % 7) + " 3:2";
          B beat = at(tracks[t], bar, 2 * i, 8, notes);
          if (i == 7) beat.fx(0).setVibrato(true);
        }
      }
    }
  }

  static TGMarker marker(int measure, String title) {
    TGMarker m = f.newMarker();
    m.setMeasure(measure);
    m.setTitle(title);
    return m;
  }

  // Guitar Pro 3-5 store their texts in an 8-bit Windows code page.
  static GTPSettings cp1252() {
    GTPSettings settings = new GTPSettings();
    settings.setCharset("windows-1252");
    return settings;
  }

  public static void main(String[] args) throws Exception {
    String dir = args[0];
    effectsSong();
    write(new GP3OutputStream(cp1252()), dir + "/effects.gp3");
    effectsSong();
    write(new GP4OutputStream(cp1252()), dir + "/effects.gp4");
    effectsSong();
    write(new GP5OutputStream(cp1252()), dir + "/effects.gp5");
    tracksSong();
    write(new GP5OutputStream(cp1252()), dir + "/tracks.gp5");
    tracksSong();
    write(new GP4OutputStream(cp1252()), dir + "/tracks.gp4");
    longSong();
    write(new GP5OutputStream(cp1252()), dir + "/long.gp5");
  }
}

// The menu tree. A key label without a hot key only names the key that the
// tablature view reads itself; choosing the item issues the command, which the
// application turns into that same key.
#include "app/menu_tree.h"

#include "app/commands.h"
#include "screen/key_codes.h"

namespace {

// Describes the menus as chains of builder calls, one function per menu, and joins them into a
// single tree in BuildMenuTree. An item ties a name, with its hot letter between tildes, to a
// command, a hot key or kb::NoKey, a help context and, where it has one, a key label. HintFor
// looks up its hints by these help contexts, and MenuHotKeyLines walks the finished tree for names
// and letters, so a name changed here changes the help texts as well. Hot key and label are
// separate arguments that nothing compares, so they must be edited together.
TMenuBuilder FileMenu() {
  TMenuBuilder m;
  m.Item("~N~ew", cmNew, kb::NoKey, hcNew)
      .Item("~O~pen...", cmOpen, kb::F3, hcOpen, "F3")
      .Item("~S~ave", cmSave, kb::F2, hcSave, "F2")
      .Item("Save ~a~s...", cmSaveAs, kb::NoKey, hcSaveAs)
      .Separator()
      .Item("~E~xport...", cmExportText, kb::NoKey, hcExportText)
      .Item("~P~rint...", cmPrint, kb::NoKey, hcPrint)
      .Item("Export ~M~IDI...", cmExportMidi, kb::NoKey, hcExportMidi)
      .Item("Export M~u~sicXML...", cmExportMusicXml, kb::NoKey, hcExportMusicXml)
      .Separator()
      .Item("~C~onfiguration...", cmConfiguration, kb::NoKey, hcConfiguration)
      .Separator()
      .Item("~D~OS shell", cmShell, kb::NoKey, hcShell)
      .Separator()
      .Item("E~x~it", cmExit, kb::AltX, hcExit, "Alt+X");
  return m;
}

// Mixes both kinds of label: "Ctrl+Z" stands beside a real hot key, while "|" or "Ctrl+R" stands
// beside kb::NoKey and only names a key the view reads. Giving one of the latter a hot key would
// change who handles that key. Transpose has neither, so the help shows it only in the menu lines
// and not among the key rows.
TMenuBuilder EditMenu() {
  TMenuBuilder m;
  // The hot letters of this menu are all different, so a new item needs a letter not yet taken:
  // Redo uses its o because r belongs to Shift right. In the labels, plain Del and Ins shift the
  // current track, while the Ctrl forms change all tracks.
  m.Item("~U~ndo", cmUndo, kb::CtrlZ, hcUndo, "Ctrl+Z")
      .Item("Red~o~", cmRedo, kb::CtrlY, hcRedo, "Ctrl+Y")
      .Separator()
      .Item("~M~ark on/off", cmMarkToggle, kb::F10, hcMarkToggle, "F10")
      .Item("~C~opy", cmCopyNotes, kb::CtrlC, hcCopyNotes, "Ctrl+C")
      .Item("~P~aste", cmPasteNotes, kb::CtrlV, hcPasteNotes, "Ctrl+V")
      .Separator()
      .Item("Create ~b~ar line", cmBarLine, kb::NoKey, hcBarLine, "|")
      .Item("Create r~e~peat sign", cmRepeatSign, kb::NoKey, hcRepeatSign, "Ctrl+R")
      .Item("Create repeat ~s~tart sign", cmRepeatStart, kb::NoKey, hcRepeatStart, "Ctrl+S")
      .Item("Create staff brea~k~", cmStaffBreak, kb::NoKey, hcStaffBreak, "Ctrl+K")
      .Separator()
      .Item("Shift ~l~eft", cmShiftLeft, kb::NoKey, hcShiftLeft, "Del")
      .Item("Shift ~r~ight", cmShiftRight, kb::NoKey, hcShiftRight, "Ins")
      .Item("~D~elete space", cmDeleteSpace, kb::NoKey, hcDeleteSpace, "Ctrl+Del")
      .Item("~I~nsert space", cmInsertSpace, kb::NoKey, hcInsertSpace, "Ctrl+Ins")
      .Separator()
      .Item("~T~itle / Comments", cmTitleComments, kb::AltL, hcTitleComments, "Alt+L")
      .Separator()
      .Item("Tr~a~nspose...", cmTranspose, kb::NoKey, hcTranspose)
      .Item("Insert c~h~ord name", cmInsertChordName, kb::CtrlN, hcInsertChordName, "Ctrl+N");
  return m;
}

// No item here has a hot key of its own; the labels name cursor keys that the tablature view
// reads. The same keys are listed in the Moving group of kKeys, which has to follow when one of
// them changes.
TMenuBuilder MoveMenu() {
  TMenuBuilder m;
  m.Item("~N~ext bar", cmNextBar, kb::NoKey, hcNextBar, "Ctrl+Right")
      .Item("~P~revious bar", cmPrevBar, kb::NoKey, hcPrevBar, "Ctrl+Left")
      .Item("~F~irst bar", cmFirstBar, kb::NoKey, hcFirstBar, "Ctrl+Home")
      .Item("~L~ast note", cmLastNote, kb::NoKey, hcLastNote, "Ctrl+End")
      .Separator()
      .Item("Nex~t~ track", cmNextTrack, kb::NoKey, hcNextTrack, "PgDn")
      .Item("Pre~v~ious track", cmPrevTrack, kb::NoKey, hcPrevTrack, "PgUp");
  return m;
}

// Effect items carry help context 0, so the status line shows the menu's hint.
TMenuBuilder EffectMenu() {
  // The labels are the characters typed in the tablature, so "\\" is a single backslash and the
  // "~" of Vibrato is a plain tilde. HotLetter and Plain read only item names, so that tilde is
  // not taken for a hot letter mark in the help.
  TMenuBuilder m;
  m.Item("~H~ammer on", cmHammerOn, kb::NoKey, hcNoContext, "h")
      .Item("~P~ull off", cmPullOff, kb::NoKey, hcNoContext, "p")
      .Item("Slide ~u~p", cmSlideUp, kb::NoKey, hcNoContext, "/")
      .Item("Slide ~d~own", cmSlideDown, kb::NoKey, hcNoContext, "\\")
      .Item("Be~n~d up", cmBendUp, kb::NoKey, hcNoContext, "^")
      .Item("~B~end", cmBend, kb::NoKey, hcNoContext, "b")
      .Item("~R~elease bend", cmReleaseBend, kb::NoKey, hcNoContext, "r")
      .Item("~V~ibrato", cmVibrato, kb::NoKey, hcNoContext, "~")
      .Item("~T~ap", cmTap, kb::NoKey, hcNoContext, "t")
      .Item("Sl~a~p", cmSlap, kb::NoKey, hcNoContext, "s")
      .Item("~S~oft", cmSoft, kb::NoKey, hcNoContext, "(")
      .Item("Harmoni~c~", cmHarmonic, kb::NoKey, hcNoContext, "<")
      .Item("~T~remolo", cmTremolo, kb::NoKey, hcNoContext, "{")
      .Item("~W~hammy bar bend", cmWhammyBend, kb::NoKey, hcNoContext, "w")
      .Separator()
      .Item("~M~uted string", cmMutedString, kb::NoKey, hcNoContext, "x")
      .Item("St~o~p string", cmStopString, kb::NoKey, hcNoContext, "*");
  return m;
}

TMenuBuilder TrackEffectMenu() {
  TMenuBuilder m;
  m.Item("Stroke ~d~own (default)", cmStrokeDown, kb::NoKey, hcStrokeDown, "Ctrl+D")
      .Item("Stroke ~u~p", cmStrokeUp, kb::NoKey, hcStrokeUp, "Ctrl+U")
      .Separator()
      .Item("~T~empo change", cmTempoChange, kb::NoKey, hcTempoChange, "Ctrl+T")
      .Item("~I~nstrument change", cmInstrumentChange, kb::NoKey, hcInstrumentChange, "Ctrl+I")
      .Item("~V~olume change", cmVolumeChange, kb::NoKey, hcVolumeChange, "Ctrl+O")
      .Separator()
      .Item("~C~lear effect", cmClearEffect, kb::NoKey, hcClearEffect, "Ctrl+Bksp");
  return m;
}

// Instrument and Volume set the track as a whole, whereas the similarly named items of the submenu
// take effect from the cursor on. TrackEffectMenu has to be defined above this function, since its
// builder is passed in here.
TMenuBuilder TrackMenu() {
  TMenuBuilder m;
  // Capo and Retune have neither hot key nor label and no row in kKeys, so their names and letters
  // appear in the help only through the menu lines.
  m.Item("~S~trings...", cmStrings, kb::AltS, hcStrings, "Alt+S")
      .Item("~T~uning...", cmTuning, kb::AltU, hcTuning, "Alt+U")
      .Item("Ca~p~o...", cmCapo, kb::NoKey, hcCapo)
      .Item("~R~etune keeping the notes...", cmRetuneKeepingNotes, kb::NoKey, hcRetuneKeepingNotes)
      .Item("~I~nstrument...", cmInstrument, kb::AltI, hcInstrument, "Alt+I")
      .Item("~V~olume...", cmVolume, kb::AltV, hcVolume, "Alt+V")
      .Item("~B~lank lines...", cmBlankLines, kb::AltB, hcBlankLines, "Alt+B")
      .Separator()
      .Item("~A~dd track", cmAddTrack, kb::NoKey, hcAddTrack)
      .Item("~D~elete track", cmDeleteTrack, kb::NoKey, hcDeleteTrack)
      .Separator()
      .SubMenu("Track Effe~c~t", hcTrackEffectMenu, TrackEffectMenu());
  return m;
}

// Labels here stand beside real hot keys, so the menu handles them and not the view's own key
// reading. Tempo sets the playback tempo, unlike the Tempo change track effect, which applies from
// its place in the tablature.
TMenuBuilder PlayMenu() {
  TMenuBuilder m;
  // Speed trainer, Count in and Play to the end of the grid have no key at all, so the menu is the
  // way to them that the help shows.
  m.Item("~P~lay", cmPlay, kb::F5, hcPlay, "F5")
      .Item("Play ~a~ll tracks", cmPlayAll, kb::F6, hcPlayAll, "F6")
      .Item("~S~top", cmStop, kb::F8, hcStop, "F8")
      .Separator()
      .Item("Te~m~po...", cmTempo, kb::AltM, hcTempo, "Alt+M")
      .Separator()
      .Item("~L~oop marked", cmLoopMarked, kb::F7, hcLoopMarked, "F7")
      .Item("~F~aster", cmFaster, kb::CtrlUp, hcFaster, "Ctrl+Up")
      .Item("Slo~w~er", cmSlower, kb::CtrlDown, hcSlower, "Ctrl+Down")
      .Item("Speed ~t~rainer...", cmSpeedTrainer, kb::NoKey, hcSpeedTrainer)
      .Item("Metr~o~nome", cmMetronome, kb::F9, hcMetronome, "F9")
      .Item("~C~ount in", cmCountIn, kb::NoKey, hcCountIn)
      .Item("Play to the ~e~nd of the grid", cmPlayToGridEnd, kb::NoKey, hcPlayToGridEnd);
  return m;
}

}  // namespace

// Each call builds a new tree that belongs to the caller, so the help texts can build one and drop
// it without touching a tree held elsewhere.
std::unique_ptr<TMenu> BuildMenuTree() {
  // The titles open with Alt and their letter: F, E, O, C, T and P. The Alt hot keys of the items
  // (B, I, L, M, S, U, V and X) keep clear of these, and a new title or Alt hot key has to do the
  // same, or one key would stand for two things.
  return TMenuBuilder()
      .SubMenu("~F~ile", hcFileMenu, FileMenu())
      .SubMenu("~E~dit", hcEditMenu, EditMenu())
      .SubMenu("M~o~ve", hcMoveMenu, MoveMenu())
      .SubMenu("Effe~c~t", hcEffectMenu, EffectMenu())
      .SubMenu("~T~rack", hcTrackMenu, TrackMenu())
      .SubMenu("~P~lay", hcPlayMenu, PlayMenu())
      .Build();
}

// The menu tree. A key label without a hot key only names the key that the
// tablature view reads itself; choosing the item issues the command, which the
// application turns into that same key.
#include "app/menu_tree.h"

#include "app/commands.h"
#include "platform/key_codes.h"

namespace {

constexpr uint16_t kNoKey = 0;
constexpr uint16_t kCtrlC = 0x2E03;
constexpr uint16_t kCtrlV = 0x2F16;
constexpr uint16_t kCtrlY = 0x1519;
constexpr uint16_t kCtrlZ = 0x2C1A;
constexpr uint16_t kAltB = 0x3000;
constexpr uint16_t kAltI = 0x1700;
constexpr uint16_t kAltL = 0x2600;
constexpr uint16_t kAltM = 0x3200;
constexpr uint16_t kAltS = 0x1F00;
constexpr uint16_t kAltU = 0x1600;
constexpr uint16_t kAltV = 0x2F00;

TMenuBuilder FileMenu() {
  TMenuBuilder m;
  m.Item("~N~ew", cmNew, kNoKey, hcNew)
      .Item("~O~pen...", cmOpen, kb::F3, hcOpen, "F3")
      .Item("~S~ave", cmSave, kb::F2, hcSave, "F2")
      .Item("Save ~a~s...", cmSaveAs, kNoKey, hcSaveAs)
      .Separator()
      .Item("~E~xport...", cmExportText, kNoKey, cmExportText)
      .Item("~P~rint...", cmPrint, kNoKey, cmPrint)
      .Item("Export ~M~IDI...", cmExportMidi, kNoKey, cmExportMidi)
      .Separator()
      .Item("~C~onfiguration...", cmConfiguration, kNoKey, cmConfiguration)
      .Separator()
      .Item("~D~OS shell", cmShell, kNoKey, cmShell)
      .Separator()
      .Item("E~x~it", cmExit, kb::AltX, cmExit, "Alt+X");
  return m;
}

TMenuBuilder EditMenu() {
  TMenuBuilder m;
  m.Item("~U~ndo", cmUndo, kCtrlZ, hcUndo, "Ctrl+Z")
      .Item("Red~o~", cmRedo, kCtrlY, hcRedo, "Ctrl+Y")
      .Separator()
      .Item("~M~ark on/off", cmMarkToggle, kb::F10, cmMarkToggle, "F10")
      .Item("~C~opy", cmCopyNotes, kCtrlC, hcCopyNotes, "Ctrl+C")
      .Item("~P~aste", cmPasteNotes, kCtrlV, hcPasteNotes, "Ctrl+V")
      .Separator()
      .Item("Create ~b~ar line", cmBarLine, kNoKey, cmBarLine, "|")
      .Item("Create r~e~peat sign", cmRepeatSign, kNoKey, cmRepeatSign, "Ctrl+R")
      .Item("Create repeat ~s~tart sign", cmRepeatStart, kNoKey, cmRepeatStart, "Ctrl+S")
      .Item("Create staff brea~k~", cmStaffBreak, kNoKey, cmStaffBreak, "Ctrl+K")
      .Separator()
      .Item("Shift ~l~eft", cmShiftLeft, kNoKey, cmShiftLeft, "Del")
      .Item("Shift ~r~ight", cmShiftRight, kNoKey, cmShiftRight, "Ins")
      .Item("~D~elete space", cmDeleteSpace, kNoKey, cmDeleteSpace, "Ctrl+Del")
      .Item("~I~nsert space", cmInsertSpace, kNoKey, cmInsertSpace, "Ctrl+Ins")
      .Separator()
      .Item("~T~itle / Comments", cmTitleComments, kAltL, cmTitleComments, "Alt+L");
  return m;
}

TMenuBuilder MoveMenu() {
  TMenuBuilder m;
  m.Item("~N~ext bar", cmNextBar, kNoKey, cmNextBar, "Ctrl+Right")
      .Item("~P~revious bar", cmPrevBar, kNoKey, cmPrevBar, "Ctrl+Left")
      .Item("~F~irst bar", cmFirstBar, kNoKey, cmFirstBar, "Ctrl+Home")
      .Item("~L~ast note", cmLastNote, kNoKey, cmLastNote, "Ctrl+End")
      .Separator()
      .Item("Nex~t~ track", cmNextTrack, kNoKey, cmNextTrack, "PgDn")
      .Item("Pre~v~ious track", cmPrevTrack, kNoKey, cmPrevTrack, "PgUp");
  return m;
}

// Effect items carry help context 0, so the status line shows the menu's hint.
TMenuBuilder EffectMenu() {
  TMenuBuilder m;
  m.Item("~H~ammer on", cmHammerOn, kNoKey, hcNoContext, "h")
      .Item("~P~ull off", cmPullOff, kNoKey, hcNoContext, "p")
      .Item("Slide ~u~p", cmSlideUp, kNoKey, hcNoContext, "/")
      .Item("Slide ~d~own", cmSlideDown, kNoKey, hcNoContext, "\\")
      .Item("Be~n~d up", cmBendUp, kNoKey, hcNoContext, "^")
      .Item("~B~end", cmBend, kNoKey, hcNoContext, "b")
      .Item("~R~elease bend", cmReleaseBend, kNoKey, hcNoContext, "r")
      .Item("~V~ibrato", cmVibrato, kNoKey, hcNoContext, "~")
      .Item("~T~ap", cmTap, kNoKey, hcNoContext, "t")
      .Item("Sl~a~p", cmSlap, kNoKey, hcNoContext, "s")
      .Item("~S~oft", cmSoft, kNoKey, hcNoContext, "(")
      .Item("Harmoni~c~", cmHarmonic, kNoKey, hcNoContext, "<")
      .Item("~T~remolo", cmTremolo, kNoKey, hcNoContext, "{")
      .Item("~W~hammy bar bend", cmWhammyBend, kNoKey, hcNoContext, "w")
      .Separator()
      .Item("~M~uted string", cmMutedString, kNoKey, hcNoContext, "x")
      .Item("St~o~p string", cmStopString, kNoKey, hcNoContext, "*");
  return m;
}

TMenuBuilder TrackEffectMenu() {
  TMenuBuilder m;
  m.Item("Stroke ~d~own (default)", cmStrokeDown, kNoKey, cmStrokeDown, "Ctrl+D")
      .Item("Stroke ~u~p", cmStrokeUp, kNoKey, cmStrokeUp, "Ctrl+U")
      .Separator()
      .Item("~T~empo change", cmTempoChange, kNoKey, cmTempoChange, "Ctrl+T")
      .Item("~I~nstrument change", cmInstrumentChange, kNoKey, cmInstrumentChange, "Ctrl+I")
      .Item("~V~olume change", cmVolumeChange, kNoKey, cmVolumeChange, "Ctrl+O")
      .Separator()
      .Item("~C~lear effect", cmClearEffect, kNoKey, cmClearEffect, "Ctrl+Bksp");
  return m;
}

TMenuBuilder TrackMenu() {
  TMenuBuilder m;
  m.Item("~S~trings...", cmStrings, kAltS, cmStrings, "Alt+S")
      .Item("~T~uning...", cmTuning, kAltU, cmTuning, "Alt+U")
      .Item("~I~nstrument...", cmInstrument, kAltI, cmInstrument, "Alt+I")
      .Item("~V~olume...", cmVolume, kAltV, cmVolume, "Alt+V")
      .Item("~B~lank lines...", cmBlankLines, kAltB, cmBlankLines, "Alt+B")
      .Separator()
      .Item("~A~dd track", cmAddTrack, kNoKey, cmAddTrack)
      .Item("~D~elete track", cmDeleteTrack, kNoKey, cmDeleteTrack)
      .Separator()
      .SubMenu("Track Effe~c~t", hcTrackEffectMenu, TrackEffectMenu());
  return m;
}

TMenuBuilder PlayMenu() {
  TMenuBuilder m;
  m.Item("~P~lay", cmPlay, kb::F5, hcPlay, "F5")
      .Item("Play ~a~ll tracks", cmPlayAll, kb::F6, hcPlayAll, "F6")
      .Item("~S~top", cmStop, kb::F8, hcStop, "F8")
      .Separator()
      .Item("Te~m~po...", cmTempo, kAltM, cmTempo, "Alt+M");
  return m;
}

}  // namespace

std::unique_ptr<TMenu> BuildMenuTree() {
  return TMenuBuilder()
      .SubMenu("~F~ile", hcFileMenu, FileMenu())
      .SubMenu("~E~dit", hcEditMenu, EditMenu())
      .SubMenu("M~o~ve", hcMoveMenu, MoveMenu())
      .SubMenu("Effe~c~t", hcEffectMenu, EffectMenu())
      .SubMenu("~T~rack", hcTrackMenu, TrackMenu())
      .SubMenu("~P~lay", hcPlayMenu, PlayMenu())
      .Build();
}

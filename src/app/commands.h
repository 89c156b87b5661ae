// Kordex's command numbers and help contexts. The framework's standard
// commands (OK, Cancel, the file commands New to Save As, ...) and its help
// contexts come from framework/commands.h; every number here is the program's
// own. Only numbers below 256 can be disabled, so every command that is ever
// greyed out (play, play all, stop, copy, paste) is below 256.
#pragma once

#include <cstdint>

#include "document/tuning_commands.h"
#include "framework/commands.h"

// File: New, Open, Save and Save As use the framework's standard numbers.
static_assert(cmNew == 30 && cmOpen == 31 && cmSave == 32 && cmSaveAs == 33);
constexpr uint16_t cmShell = 1005;
constexpr uint16_t cmConfiguration = 1006;
constexpr uint16_t cmExit = 1007;
constexpr uint16_t cmExportText = 1008;
constexpr uint16_t cmPrint = 1009;
constexpr uint16_t cmExportMidi = 1011;
constexpr uint16_t cmExportMusicXml = 1012;

// Play.
constexpr uint16_t cmPlay = 101;
constexpr uint16_t cmPlayAll = 102;
constexpr uint16_t cmStop = 103;
constexpr uint16_t cmTempo = 1304;
// Practising: the loop, the speed, the trainer, the clicks and where
// playback ends.
constexpr uint16_t cmLoopMarked = 1305;
constexpr uint16_t cmFaster = 1306;
constexpr uint16_t cmSlower = 1307;
constexpr uint16_t cmSpeedTrainer = 1308;
constexpr uint16_t cmMetronome = 1309;
constexpr uint16_t cmCountIn = 1310;
constexpr uint16_t cmPlayToGridEnd = 1311;

// Edit: undo and redo, marking, clipboard, bar structure, title.
constexpr uint16_t cmUndo = 112;
constexpr uint16_t cmRedo = 113;
constexpr uint16_t cmCopyNotes = 110;
constexpr uint16_t cmPasteNotes = 111;
constexpr uint16_t cmMarkToggle = 1101;
constexpr uint16_t cmTitleComments = 1104;
constexpr uint16_t cmBarLine = 1108;
constexpr uint16_t cmRepeatSign = 1109;
constexpr uint16_t cmRepeatStart = 1110;
constexpr uint16_t cmShiftLeft = 1113;
constexpr uint16_t cmShiftRight = 1114;
constexpr uint16_t cmInsertSpace = 1115;
constexpr uint16_t cmDeleteSpace = 1116;
constexpr uint16_t cmStaffBreak = 1117;
// A text pasted into the grid (the event's paste field holds it); the view's
// kPasteTabCommand.
constexpr uint16_t cmPasteTab = 1120;
// Moving the music: transposing, and naming the chord under the cursor in
// the track's top text line.
constexpr uint16_t cmTranspose = 1121;
constexpr uint16_t cmInsertChordName = 1122;

// Note effects (Effect menu).
constexpr uint16_t cmHammerOn = 1150;
constexpr uint16_t cmPullOff = 1151;
constexpr uint16_t cmSlideUp = 1152;
constexpr uint16_t cmSlideDown = 1153;
constexpr uint16_t cmBendUp = 1154;
constexpr uint16_t cmBend = 1155;
constexpr uint16_t cmReleaseBend = 1156;
constexpr uint16_t cmVibrato = 1157;
constexpr uint16_t cmTap = 1158;
constexpr uint16_t cmSlap = 1159;
constexpr uint16_t cmSoft = 1160;
constexpr uint16_t cmHarmonic = 1161;
constexpr uint16_t cmMutedString = 1162;
constexpr uint16_t cmStopString = 1163;
constexpr uint16_t cmTremolo = 1164;
constexpr uint16_t cmWhammyBend = 1165;

// Track.
constexpr uint16_t cmStrings = 1201;
constexpr uint16_t cmTuning = 1202;
constexpr uint16_t cmInstrument = 1203;
constexpr uint16_t cmBlankLines = 1204;
constexpr uint16_t cmAddTrack = 1205;
constexpr uint16_t cmDeleteTrack = 1206;
constexpr uint16_t cmVolume = 1207;
constexpr uint16_t cmCapo = 1208;
// The Tuning dialog whose OK moves the notes to keep their pitch.
constexpr uint16_t cmRetuneKeepingNotes = 1210;

// Track effects (Track Effect submenu).
constexpr uint16_t cmStrokeDown = 1250;
constexpr uint16_t cmStrokeUp = 1251;
constexpr uint16_t cmInstrumentChange = 1252;
constexpr uint16_t cmTempoChange = 1253;
constexpr uint16_t cmVolumeChange = 1254;
constexpr uint16_t cmClearEffect = 1259;

// Moving (Move menu).
constexpr uint16_t cmNextBar = 1401;
constexpr uint16_t cmPrevBar = 1402;
constexpr uint16_t cmFirstBar = 1403;
constexpr uint16_t cmNextTrack = 1404;
constexpr uint16_t cmPrevTrack = 1405;
constexpr uint16_t cmLastNote = 1406;

// cmNoteChanged and cmPresetChosen, sent only inside the Tuning dialog, come
// from document/tuning_commands.h.

// Help contexts, each named once: the menu titles, every menu item with a
// hint (most share their command's number, the File, Copy, Paste and Play
// items have their own) and the tablature window. Dialogs use the
// framework's hcNoContext, window dragging its hcDragging; the Effect items
// use hcNoContext and so show their menu's hint.
static_assert(hcDragging == 1);
constexpr uint16_t hcFileMenu = 1000;
constexpr uint16_t hcNew = 1001;
constexpr uint16_t hcOpen = 1002;
constexpr uint16_t hcSave = 1003;
constexpr uint16_t hcSaveAs = 1004;
constexpr uint16_t hcShell = cmShell;
constexpr uint16_t hcConfiguration = cmConfiguration;
constexpr uint16_t hcExit = cmExit;
constexpr uint16_t hcExportText = cmExportText;
constexpr uint16_t hcPrint = cmPrint;
constexpr uint16_t hcExportMidi = cmExportMidi;
constexpr uint16_t hcExportMusicXml = cmExportMusicXml;

constexpr uint16_t hcEditMenu = 1100;
constexpr uint16_t hcMarkToggle = cmMarkToggle;
constexpr uint16_t hcCopyNotes = 1102;
constexpr uint16_t hcPasteNotes = 1103;
constexpr uint16_t hcTitleComments = cmTitleComments;
constexpr uint16_t hcBarLine = cmBarLine;
constexpr uint16_t hcRepeatSign = cmRepeatSign;
constexpr uint16_t hcRepeatStart = cmRepeatStart;
constexpr uint16_t hcShiftLeft = cmShiftLeft;
constexpr uint16_t hcShiftRight = cmShiftRight;
constexpr uint16_t hcInsertSpace = cmInsertSpace;
constexpr uint16_t hcDeleteSpace = cmDeleteSpace;
constexpr uint16_t hcStaffBreak = cmStaffBreak;
constexpr uint16_t hcUndo = 1118;
constexpr uint16_t hcRedo = 1119;
constexpr uint16_t hcTranspose = cmTranspose;
constexpr uint16_t hcInsertChordName = cmInsertChordName;

constexpr uint16_t hcEffectMenu = 1149;

constexpr uint16_t hcTrackMenu = 1200;
constexpr uint16_t hcStrings = cmStrings;
constexpr uint16_t hcTuning = cmTuning;
constexpr uint16_t hcInstrument = cmInstrument;
constexpr uint16_t hcBlankLines = cmBlankLines;
constexpr uint16_t hcAddTrack = cmAddTrack;
constexpr uint16_t hcDeleteTrack = cmDeleteTrack;
constexpr uint16_t hcVolume = cmVolume;
constexpr uint16_t hcCapo = cmCapo;
constexpr uint16_t hcRetuneKeepingNotes = cmRetuneKeepingNotes;

constexpr uint16_t hcTrackEffectMenu = 1249;
constexpr uint16_t hcStrokeDown = cmStrokeDown;
constexpr uint16_t hcStrokeUp = cmStrokeUp;
constexpr uint16_t hcInstrumentChange = cmInstrumentChange;
constexpr uint16_t hcTempoChange = cmTempoChange;
constexpr uint16_t hcVolumeChange = cmVolumeChange;
constexpr uint16_t hcClearEffect = cmClearEffect;

constexpr uint16_t hcPlayMenu = 1300;
constexpr uint16_t hcPlay = 1301;
constexpr uint16_t hcPlayAll = 1302;
constexpr uint16_t hcStop = 1303;
constexpr uint16_t hcTempo = cmTempo;
constexpr uint16_t hcLoopMarked = cmLoopMarked;
constexpr uint16_t hcFaster = cmFaster;
constexpr uint16_t hcSlower = cmSlower;
constexpr uint16_t hcSpeedTrainer = cmSpeedTrainer;
constexpr uint16_t hcMetronome = cmMetronome;
constexpr uint16_t hcCountIn = cmCountIn;
constexpr uint16_t hcPlayToGridEnd = cmPlayToGridEnd;

constexpr uint16_t hcMoveMenu = 1400;
constexpr uint16_t hcNextBar = cmNextBar;
constexpr uint16_t hcPrevBar = cmPrevBar;
constexpr uint16_t hcFirstBar = cmFirstBar;
constexpr uint16_t hcNextTrack = cmNextTrack;
constexpr uint16_t hcPrevTrack = cmPrevTrack;
constexpr uint16_t hcLastNote = cmLastNote;

// The status line's ranges: menus and dialogs run up to hcLastOfMenus, the
// tablature window from hcTablature to hcLastOfTablature.
constexpr uint16_t hcLastOfMenus = 0xEFFF;
constexpr uint16_t hcTablature = 0xF800;
constexpr uint16_t hcLastOfTablature = 0xFFFF;

// The grid keys that ask for a number: the dialog each one opens, the value it
// offers, and what the view stores when the user confirms or cancels.
#include <gtest/gtest.h>

#include <string>

#include "tablature_view_fixture.h"

namespace kordex_test {
namespace {

// The one-number dialogs (7 rows) are centred on the desktop with their
// field on screen row 12: from x = 26 for widths 33 and 34, from x = 22 for 42.
constexpr int kFieldRow = 12;
constexpr int kFieldsFirstX = 22;
constexpr int kFieldsWidth = 11;
// The instrument change dialog: focused list row and check box row.
constexpr int kListLastRow = 12;
constexpr int kCheckBoxRow = 14;

class TabDialogs : public TabScreen {
 protected:
  // What the screen showed while the dialog of one key was open.
  struct DialogShot {
    std::string screen;    // all rows as text
    std::string field;     // the cells where the number field stands
    std::string list_row;  // the instrument list's last row
    std::string box_row;   // the instrument dialog's check box row
  };

  // Handles one key whose dialog gets no input: it is drawn, then closed as
  // cancelled; the screen presented last still shows it.
  DialogShot ShotOfDialogFor(uint16_t key) {
    backend_.PushKey(key);
    program_.RunOneEvent();
    DialogShot shot{backend_.ScreenText(), Row(kFieldRow, kFieldsFirstX, kFieldsWidth),
                    backend_.RowText(kListLastRow), backend_.RowText(kCheckBoxRow)};
    program_.RunUntilQueueEmpty();
    return shot;
  }
};

TEST_F(TabDialogs, EachKeyOffersItsStartingValue) {
  struct {
    const char* title;
    uint16_t key;
    uint8_t effect, value;  // the cursor cell's track effect beforehand
    const char* offered;
  } const cases[] = {
      {"Insert Tempo Change", kb::CtrlT, 0, 0, "120"},
      {"Insert Tempo Change", kb::CtrlT, 'T', 90, "90"},
      {"Insert Tempo Change", kb::CtrlT, 'V', 90, "120"},
      {"Insert Volume Change", kb::CtrlO, 0, 0, "96"},
      {"Repeat", kb::CtrlR, 0, 0, "1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    TTabCell& cell = doc_.CellAt(1, 1);
    cell.TrackEffect = c.effect;
    cell.TrackEffectValue = c.value;
    const DialogShot shot = ShotOfDialogFor(c.key);
    EXPECT_NE(shot.screen.find(c.title), std::string::npos);
    EXPECT_NE(shot.field.find(c.offered), std::string::npos) << shot.field;
    // Closed without OK: nothing stored, the document still unmodified.
    EXPECT_EQ(cell.TrackEffect, c.effect);
    EXPECT_EQ(doc_.ColumnFlags[1], cfNone);
    EXPECT_FALSE(doc_.Modified);
  }
}

TEST_F(TabDialogs, ARepeatCountIsDrawnInTheRulerAndCtrlRRemovesItWithoutAsking) {
  Keys({kb::CtrlR, '3', kb::Enter});
  EXPECT_EQ(doc_.ColumnFlags[1], 3 * 16 + cfRepeat);
  EXPECT_TRUE(doc_.Modified);
  // Column 1 at x = 3, its repeat sign at x = 4 with the count on the ruler row.
  EXPECT_EQ(Ch(4, kUpperRuler), 128 + 3);
  EXPECT_EQ(Attr(4, kUpperRuler), 0x1E);
  EXPECT_EQ(Ch(4, kUpperString0 + 6), 163);

  EXPECT_EQ(ShotOfDialogFor(kb::CtrlR).screen.find("Repeat"), std::string::npos);
  EXPECT_EQ(doc_.ColumnFlags[1], cfNone);
}

TEST_F(TabDialogs, AConfirmedTempoOrVolumeGoesIntoTheCursorCell) {
  Keys({kb::Right, kb::CtrlT, '9', '5', kb::Enter});
  EXPECT_EQ(doc_.CellAt(1, 2).TrackEffect, 'T');
  EXPECT_EQ(doc_.CellAt(1, 2).TrackEffectValue, 95);
  EXPECT_EQ(Ch(kFirstColumnX + 1, kUpperString0 + 7), 'T');
  EXPECT_EQ(doc_.Tempo, 120);  // the song tempo itself stays

  Keys({kb::CtrlO, '0', kb::Enter});
  EXPECT_EQ(doc_.CellAt(1, 2).TrackEffect, 'V');
  EXPECT_EQ(doc_.CellAt(1, 2).TrackEffectValue, 0);
}

TEST_F(TabDialogs, EscLeavesTheCellAndModifiedAlone) {
  Keys({kb::CtrlO, '5', kb::Esc});
  EXPECT_EQ(doc_.CellAt(1, 1).TrackEffect, 0);
  EXPECT_FALSE(doc_.Modified);
}

TEST_F(TabDialogs, AnInstrumentChangeStoresBitSevenWhenTheNotesShouldNotRing) {
  const DialogShot shot = ShotOfDialogFor(kb::CtrlI);
  EXPECT_NE(shot.screen.find("Insert Instrument Change"), std::string::npos);
  EXPECT_NE(shot.list_row.find(" 27 Electric Guitar (clean)"), std::string::npos);
  EXPECT_NE(shot.box_row.find("[X] Let notes ring"), std::string::npos);

  Keys({kb::CtrlI, kb::Tab, ' ', kb::Enter});
  EXPECT_EQ(doc_.CellAt(1, 1).TrackEffect, 'I');
  EXPECT_EQ(doc_.CellAt(1, 1).TrackEffectValue, 155);
  EXPECT_TRUE(doc_.Modified);
  EXPECT_EQ(doc_.Instrument[1], 27);  // the track's own setting stays
}

}  // namespace
}  // namespace kordex_test

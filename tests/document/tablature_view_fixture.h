// A program over the headless screen holding a tablature window on a fresh
// document, laid out as the application lays it out (InsertTablatureView).
// The window turns scroll-bar changes into cursor moves.
//
//   screen position of image row r, position p of the view: x = p, y = r + 1
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "document/marking.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"
#include "document/tablature_window_layout.h"
#include "framework/program.h"
#include "framework/window.h"
#include "screen/key_codes.h"
#include "support/scripted_backend.h"

namespace kordex_test {

class TabWindow : public TWindow {
 public:
  TabWindow(TabDocument& document, PlaybackState& playback)
      : TWindow(TRect(0, 0, 80, 23), "Untitled", wnNoNumber) {
    flags = wfMove;
    view = new TTablatureView(TRect(1, 1, 79, 22), document, playback);
    InsertTablatureView(*this, view);
  }

  void HandleEvent(TEvent& event) override {
    TWindow::HandleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmScrollBarChanged) {
      view->FollowScrollBars();
    }
  }

  TTablatureView* view;
};

// Screen rows of a staff: the upper staff's string s is on screen row 3 + s.
constexpr int kUpperRuler = 3;
constexpr int kUpperString0 = 3;
constexpr int kLowerString0 = 14;
constexpr int kFirstColumnX = 3;  // screen x of the first drawn column

class TabScreen : public ::testing::Test {
 protected:
  TabScreen() {
    window_ = new TabWindow(doc_, playback_);
    program_.InsertWindow(window_);
    view_ = window_->view;
    TView::DisableCommands({kCopyNotesCommand, kPasteNotesCommand});
    program_.RunUntilQueueEmpty();
  }

  void Keys(std::initializer_list<uint16_t> keys) {
    for (uint16_t k : keys) backend_.PushKey(k);
    program_.RunUntilQueueEmpty();
  }
  void Type(const std::string& text) {
    backend_.PushText(text);
    program_.RunUntilQueueEmpty();
  }
  void Click(int x, int y) {
    backend_.PushClick(x, y);
    program_.RunUntilQueueEmpty();
  }
  // Redraws after the test changed the document directly.
  void Redraw() {
    view_->Redraw();
    program_.RunUntilQueueEmpty();
  }

  uint8_t Ch(int x, int y) const { return backend_.CharAt(x, y); }
  uint8_t Attr(int x, int y) const { return backend_.AttrAt(x, y); }
  // Screen cells x .. x + count - 1 of row y as raw characters.
  std::string Row(int y, int x, int count) const {
    return backend_.RowBytes(y).substr(static_cast<size_t>(x), static_cast<size_t>(count));
  }

  kordex_test::ScriptedBackend backend_;
  PlaybackState playback_;  // outlives the program's views
  EditorDocument doc_;      // the song the view shows, outliving it too
  TProgram program_{&backend_};
  TabWindow* window_ = nullptr;
  TTablatureView* view_ = nullptr;
};

}  // namespace kordex_test

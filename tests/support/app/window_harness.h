// A dialog harness holding the editor's one tablature window, for tests of the
// dialogs that act on the window and its song (New, Title / Comments).
#pragma once

#include "app/tablature_window.h"
#include "document/model/editor_document.h"
#include "document/model/playback_state.h"
#include "document/tablature_view.h"
#include "support/dialog_harness.h"

namespace kordex_test {

struct WindowHarness {
  PlaybackState playback;  // outlives the harness's views
  EditorDocument doc;      // the song the window shows, outliving it too
  DialogHarness ui;
  TTablatureWindow* window = nullptr;
  TTablatureView* view = nullptr;

  WindowHarness() {
    window =
        static_cast<TTablatureWindow*>(ui.app.InsertWindow(new TTablatureWindow(doc, playback)));
    view = window->View;
  }
};

}  // namespace kordex_test

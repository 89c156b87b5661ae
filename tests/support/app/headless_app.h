// Kordex's application over a headless screen, for tests of the whole shell:
// the configuration lives in a temporary directory, keys are queued before or
// after the app is built, and Run plays the script to its end.
#pragma once

#include <memory>
#include <string>

#include "app/tablature_app.h"
#include "screen/host_probe.h"
#include "support/app/temp_config.h"
#include "support/scripted_backend.h"

struct EditorDocument;
class TTablatureView;

namespace kordex_test {

class HeadlessApp {
 public:
  // Builds the app at once unless deferred (to queue keys for the dialogs
  // that construction shows, call Start yourself).
  explicit HeadlessApp(bool start_now = true);
  // The same on a screen of size.
  explicit HeadlessApp(platform::ScreenSize size, bool start_now = true);
  ~HeadlessApp();
  HeadlessApp(const HeadlessApp&) = delete;
  HeadlessApp& operator=(const HeadlessApp&) = delete;

  void Start(const platform::HostFacts& host = {});

  // Queues a command as if a menu item had been chosen.
  void Command(uint16_t command);
  // Runs until the script is used up, recording the screen at each pause.
  // Before a pause, the sound device the editor is opening or closing on its
  // worker has finished, and the editor has taken the outcome.
  void Run();

  TTablatureApp& App() { return *app_; }
  TTablatureWindow& Window() { return *app_->Window; }
  EditorDocument& Document() { return app_->Document(); }
  TTablatureView& View() { return *app_->Window->View; }
  PlaybackState& PlayState() { return app_->PlayState(); }
  ScriptedBackend& Screen() { return backend_; }
  const TempConfig& ConfigDir() const { return config_; }

  // Row y of the screen shown last, without trailing blanks.
  std::string Row(int y) const;
  bool Shows(const std::string& text) const;

 private:
  // Waits for the editor's sound worker; true when the editor had something
  // to take from it.
  bool SettleSound();

  TempConfig config_;
  ScriptedBackend backend_;
  std::unique_ptr<TTablatureApp> app_;
};

}  // namespace kordex_test

// The headless Kordex fixture.
#include "support/app/headless_app.h"

#include "app/playback_commands.h"
#include "support/screen_picture.h"

namespace kordex_test {

HeadlessApp::HeadlessApp(bool start_now) {
  if (start_now) Start();
}

HeadlessApp::HeadlessApp(platform::ScreenSize size, bool start_now)
    : backend_(Pauses::kWhereQueued, size) {
  if (start_now) Start();
}

HeadlessApp::~HeadlessApp() {
  // The app was given a pointer to backend_, so it goes while the backend and the temporary
  // configuration still exist.
  app_.reset();
}

void HeadlessApp::Start(const platform::HostFacts& host) {
  app_ = std::make_unique<TTablatureApp>(&backend_, host);
  // Set only once app_ exists, because SettleSound goes through it; waits during the app's
  // construction run without this hook.
  backend_.SetSettle([this] { return SettleSound(); });
  Run();
}

void HeadlessApp::Command(uint16_t command) {
  app_->PutEvent(CommandEvent(command));
}

bool HeadlessApp::SettleSound() {
  sound::EditorSound* sound = app_->Playback().Sound();
  if (sound == nullptr) return false;
  // Must be read before WaitUntilIdle, after which the worker would no longer count as busy.
  const bool waits = app_->Playback().WaitsForDevice() || sound->Worker().Busy();
  sound->Worker().WaitUntilIdle();
  return waits;
}

void HeadlessApp::Run() {
  while (true) {
    app_->RunUntilQueueEmpty();
    if (SettleSound()) continue;  // the editor takes the device's outcome first
    if (!backend_.AtPause()) break;
    // Taking the pause removes it from the script, so the next round reaches the entries behind it
    // and the loop can end.
    backend_.TakePause();
  }
}

std::string HeadlessApp::Row(int y) const {
  return TrimRight(backend_.RowText(y));
}

bool HeadlessApp::Shows(const std::string& text) const {
  for (int y = 0; y < backend_.Image().Height(); ++y) {
    if (backend_.RowText(y).find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace kordex_test

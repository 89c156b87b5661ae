// The headless Kordex fixture.
#include "support/app/headless_app.h"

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
  app_.reset();
}

void HeadlessApp::Start(const platform::HostFacts& host) {
  app_ = std::make_unique<TTablatureApp>(&backend_, host);
  Run();
}

void HeadlessApp::Command(uint16_t command) {
  app_->PutEvent(CommandEvent(command));
}

void HeadlessApp::Run() {
  while (true) {
    app_->RunUntilQueueEmpty();
    if (!backend_.AtPause()) break;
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

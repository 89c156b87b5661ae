// Focus, Tab order, three-phase routing and data records of groups.
#include "framework/group.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/input_line.h"
#include "framework/window.h"
#include "screen/key_codes.h"

namespace kordex_test {
namespace {

// A view that logs the events it sees and optionally consumes them.
class Recorder : public TView {
 public:
  Recorder(const TRect& r, std::string name, std::vector<std::string>* log, bool consume = false)
      : TView(r), name_(std::move(name)), log_(log), consume_(consume) {
    // Broadcasts are added to the mask so that the broadcast routing case can reach every
    // Recorder, whatever its options.
    eventMask |= evBroadcast;
  }
  void HandleEvent(TEvent& e) override {
    TView::HandleEvent(e);
    // The base class handles the event first and may clear it; a cleared event is not logged.
    // Consuming comes after logging, so a consuming view still appears in the log.
    if (e.what == evNothing) return;
    log_->push_back(name_);
    if (consume_) ClearEvent(e);
  }

 private:
  std::string name_;
  std::vector<std::string>* log_;
  bool consume_;
};

// A selectable view that counts focus changes broadcast to its owner.
class Control : public TView {
 public:
  explicit Control(int x, bool valid_to_leave = true)
      : TView(TRect(x, 0, x + 1, 1)), valid_(valid_to_leave) {
    options |= ofSelectable;
  }
  // Objects to cmReleasedFocus alone, and only when built with valid_to_leave false; any other
  // command is accepted.
  bool Valid(uint16_t command) override { return command != cmReleasedFocus || valid_; }

 private:
  bool valid_;
};

// The group has no owner to give it focus, so the states are set by hand; otherwise its current
// view would not become focused. The caller owns the result.
TGroup* FocusedRoot() {
  auto* g = new TGroup(TRect(0, 0, 40, 10));
  g->SetState(sfSelected | sfFocused, true);
  return g;
}

TEST(GroupFocus, InsertSelectsTheLatestAndSelectNextWrapsToTheFirst) {
  std::unique_ptr<TGroup> g(FocusedRoot());
  auto* a = new Control(0);
  auto* label = new TView(TRect(1, 0, 2, 1));  // not selectable
  auto* b = new Control(2);
  auto* c = new Control(3);
  g->Insert(a);
  g->Insert(label);
  g->Insert(b);
  g->Insert(c);
  EXPECT_EQ(g->current, c);
  // The argument false means forwards in insertion order. From c, the last view, the next
  // selectable one is a.
  g->SelectNext(false);
  EXPECT_EQ(g->current, a);
  EXPECT_TRUE(a->GetState(sfSelected | sfFocused));
  EXPECT_FALSE(c->GetState(sfFocused));
}

TEST(GroupFocus, TabAndShiftTabFollowInsertionOrderSkippingDisabledViews) {
  TWindow w(TRect(0, 0, 40, 10), "w", wnNoNumber);
  w.SetState(sfSelected | sfFocused, true);
  auto* a = new TInputLine(TRect(1, 1, 10, 2), 10);
  auto* b = new TInputLine(TRect(1, 2, 10, 3), 10);
  auto* c = new TInputLine(TRect(1, 3, 10, 4), 10);
  auto* d = new TInputLine(TRect(1, 4, 10, 5), 10);
  w.Insert(a);
  w.Insert(b);
  w.Insert(c);
  w.Insert(d);
  // Disabled after insertion, so c is still in the Tab order and has to be skipped. d, inserted
  // last, is current, and SelectNext wraps from it to a.
  c->SetState(sfDisabled, true);
  w.SelectNext(false);
  ASSERT_EQ(w.current, a);

  std::vector<TView*> seen;
  for (int i = 0; i < 4; ++i) {
    TEvent tab = KeyEvent(kb::Tab);
    w.HandleEvent(tab);
    // The window must use up the Tab key; left uncleared, it could be acted on a second time by
    // whoever sent it.
    EXPECT_EQ(tab.what, evNothing);
    seen.push_back(w.current);
  }
  // Starting at a, the steps are b, then d because c is disabled, then round to a, and b again.
  // Shift+Tab from b then returns to a.
  EXPECT_EQ(seen, (std::vector<TView*>{b, d, a, b}));
  TEvent back = KeyEvent(kb::ShiftTab);
  w.HandleEvent(back);
  EXPECT_EQ(w.current, a);
}

TEST(GroupFocus, FocusIsRefusedWhileTheValidatingViewObjects) {
  std::unique_ptr<TGroup> g(FocusedRoot());
  auto* stubborn = new Control(0, false);
  // Valid is asked about losing focus only while this option is set. Clearing it further down lets
  // the same view go, although its Valid would still refuse.
  stubborn->options |= ofValidate;
  auto* other = new Control(1);
  g->Insert(other);
  g->Insert(stubborn);
  ASSERT_EQ(g->current, stubborn);
  EXPECT_FALSE(other->Focus());
  EXPECT_EQ(g->current, stubborn);
  // The complement is computed as int, so it is cast back to the 16-bit type of the option word.
  stubborn->options &= static_cast<uint16_t>(~ofValidate);
  EXPECT_TRUE(other->Focus());
  EXPECT_EQ(g->current, other);
}

TEST(GroupFocus, SelectionChangesBroadcastReceivedAndReleasedFocus) {
  std::unique_ptr<TGroup> g(FocusedRoot());
  std::vector<std::string> log;
  auto* a = new Control(0);
  auto* b = new Control(1);
  g->Insert(a);
  g->Insert(b);

  class FocusWatcher : public TView {
   public:
    explicit FocusWatcher(std::vector<std::string>* l) : TView(TRect(5, 5, 6, 6)), log(l) {
      eventMask |= evBroadcast;
    }
    void HandleEvent(TEvent& e) override {
      if (e.what != evBroadcast) return;
      if (e.message.command == cmReceivedFocus) log->push_back("got");
      if (e.message.command == cmReleasedFocus) log->push_back("lost");
    }
    std::vector<std::string>* log;
  };
  // The watcher goes in last, so the notices from inserting a and b are not logged. It is not
  // selectable, so b stays current and a->Select() causes a real change.
  g->Insert(new FocusWatcher(&log));
  a->Select();
  // The old view's release is announced before the new view's receipt, so a listener can finish
  // with one before starting on the other.
  EXPECT_EQ(log, (std::vector<std::string>{"lost", "got"}));
}

struct RoutingCase {
  const char* name;
  uint16_t what;
  bool pre_consumes;
  bool focused_consumes;
  std::vector<std::string> expected;
};

// GoogleTest finds this function through the parameter's namespace and prints the case name
// instead of the raw bytes of the struct.
void PrintTo(const RoutingCase& c, std::ostream* os) {
  *os << c.name;
}

class GroupRouting : public testing::TestWithParam<RoutingCase> {};

TEST_P(GroupRouting, KeysAndCommandsGoPreFocusedPost) {
  const RoutingCase& c = GetParam();
  std::unique_ptr<TGroup> g(FocusedRoot());
  std::vector<std::string> log;
  // The views go in as post, pre, plain, focused, deliberately unlike the routing order, so a pass
  // that merely followed insertion order would fail the key and command cases.
  auto* post = new Recorder(TRect(0, 0, 1, 1), "post", &log);
  post->options |= ofPostProcess;
  auto* pre = new Recorder(TRect(1, 0, 2, 1), "pre", &log, c.pre_consumes);
  pre->options |= ofPreProcess;
  auto* plain = new Recorder(TRect(2, 0, 3, 1), "plain", &log);
  auto* focused = new Recorder(TRect(3, 0, 4, 1), "focused", &log, c.focused_consumes);
  focused->options |= ofSelectable;
  g->Insert(post);
  g->Insert(pre);
  g->Insert(plain);
  g->Insert(focused);
  // Routing depends on the current view; focused is the only selectable one, so it must have
  // become current.
  ASSERT_EQ(g->current, focused);
  log.clear();  // the focus notices of the inserts

  TEvent e;
  e.what = c.what;
  if (c.what == evKeyDown) e.keyDown.keyCode = kb::F2;
  // evMessage is a mask that covers both commands and broadcasts, hence the bit test where the key
  // case compares for equality.
  if (c.what & evMessage) e.message.command = 1000;
  g->HandleEvent(e);
  EXPECT_EQ(log, c.expected);
}

// "plain" has neither phase option nor focus, so it appears only in the broadcast case, where all
// four views are called in insertion order. A consumed event goes no further: "pre_consumes" ends
// after one entry.
INSTANTIATE_TEST_SUITE_P(
    Cases, GroupRouting,
    testing::Values(RoutingCase{"key", evKeyDown, false, false, {"pre", "focused", "post"}},
                    RoutingCase{"command", evCommand, false, false, {"pre", "focused", "post"}},
                    RoutingCase{"pre_consumes", evKeyDown, true, false, {"pre"}},
                    RoutingCase{"focused_consumes", evKeyDown, false, true, {"pre", "focused"}},
                    RoutingCase{"broadcast_reaches_all",
                                evBroadcast,
                                false,
                                false,
                                {"post", "pre", "plain", "focused"}}),
    [](const testing::TestParamInfo<RoutingCase>& param_info) {
      // GoogleTest accepts only letters, digits and underscores in these names and needs them
      // unique, so a new case must follow both rules.
      return std::string(param_info.param.name);
    });

TEST(GroupRouting, MouseGoesToTheTopmostViewUnderThePointer) {
  std::unique_ptr<TGroup> g(FocusedRoot());
  std::vector<std::string> log;
  g->Insert(new Recorder(TRect(0, 0, 10, 5), "below", &log));
  g->Insert(new Recorder(TRect(5, 0, 15, 5), "above", &log));
  TEvent e;
  e.what = evMouseDown;
  // Column 7 lies in both views, 0 to 9 and 5 to 14, and the one inserted later wins. Column 2 is
  // in "below" alone, and column 30 hits neither, so the third press adds nothing.
  e.mouse.where = {7, 2};
  g->HandleEvent(e);
  e.what = evMouseDown;
  e.mouse.where = {2, 2};
  g->HandleEvent(e);
  e.what = evMouseDown;
  e.mouse.where = {30, 2};
  g->HandleEvent(e);
  EXPECT_EQ(log, (std::vector<std::string>{"above", "below"}));
}

TEST(GroupData, RecordsFollowInsertionOrder) {
  TGroup g(TRect(0, 0, 40, 10));
  auto* first = new TInputLine(TRect(0, 0, 10, 1), 3);
  auto* second = new TInputLine(TRect(0, 1, 10, 2), 2);
  g.Insert(first);
  g.Insert(new TView(TRect(0, 2, 1, 3)));  // no data
  g.Insert(second);
  // A line limited to n characters takes n + 1 bytes, its length first: 3 + 1 and 2 + 1 give 7.
  // The plain view between them adds none. The ASSERT guards the seven-byte buffers below.
  ASSERT_EQ(g.DataSize(), 4u + 3u);
  // Splits into {2, 'a', 'b', 0} and {1, 'z', 0}. The unused tails are zero, so the byte
  // comparison at the end also checks that GetData clears what the text does not fill.
  const uint8_t in[7] = {2, 'a', 'b', 0, 1, 'z', 0};
  g.SetData(in);
  EXPECT_EQ(first->Data, "ab");
  EXPECT_EQ(second->Data, "z");
  uint8_t out[7] = {};
  g.GetData(out);
  EXPECT_EQ(std::memcmp(in, out, sizeof in), 0);
}

}  // namespace
}  // namespace kordex_test

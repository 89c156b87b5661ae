// The devices' closer: work runs on its own thread in the order it was
// posted, the poster carries on at once, and the end finishes what was posted.
#include "sound/device_worker.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>
#include <vector>

namespace sound {
namespace {

TEST(DeviceWorker, WorkRunsInOrderOffThePostersThreadWhileThePosterGoesOn) {
  DeviceWorker worker;
  EXPECT_FALSE(worker.Busy());
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  std::vector<int> order;
  std::thread::id ran_on;
  worker.Post([&] {
    released.wait();  // a close that takes its time
    ran_on = std::this_thread::get_id();
    order.push_back(1);
  });
  worker.Post([&] { order.push_back(2); });
  EXPECT_TRUE(worker.Busy()) << "the poster did not wait for the slow close";
  release.set_value();
  worker.WaitUntilIdle();
  EXPECT_FALSE(worker.Busy());
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_NE(ran_on, std::this_thread::get_id());
}

TEST(DeviceWorker, ItsEndFinishesWhatWasPosted) {
  std::vector<int> done;
  {
    DeviceWorker worker;
    for (int i = 0; i < 3; ++i) worker.Post([&done, i] { done.push_back(i); });
  }
  EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));
}

}  // namespace
}  // namespace sound

/*
 * Checks the queue that carries work from any thread to the one that calls Drain. Enqueue only
 * stores a task; Drain runs those waiting, in order, on the calling thread and returns how many it
 * ran. A task that throws is logged and does not stop the ones behind it.
 */
#include "engine/platform/dispatch_queue.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/core/log.h"

using namespace engine;
using namespace engine::platform;

TEST(DispatchQueue, WorkFromOtherThreadsRunsOnTheDrainingThreadInOrder) {
  DispatchQueue queue;
  std::vector<int> seen;
  std::thread::id drainer = std::this_thread::get_id();
  bool allOnDrainer = true;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i) {
      queue.Enqueue([&, i] {
        seen.push_back(i);
        allOnDrainer = allOnDrainer && std::this_thread::get_id() == drainer;
      });
    }
  });
  // After the join all 100 tasks are queued. They touch seen and allOnDrainer without a lock,
  // which works because they run only inside Drain, on this thread.
  worker.join();
  EXPECT_TRUE(seen.empty()) << "nothing runs before the drain";
  EXPECT_EQ(queue.Drain(), 100);
  ASSERT_EQ(seen.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(seen[i], i);
  EXPECT_TRUE(allOnDrainer);
}

TEST(DispatchQueue, TaskQueuedDuringADrainWaitsForTheNext) {
  DispatchQueue queue;
  int runs = 0;
  // The task queues itself again, so a drain that went on until the queue was empty would never
  // return.
  std::function<void()> again = [&] {
    ++runs;
    queue.Enqueue(again);
  };
  queue.Enqueue(again);
  EXPECT_EQ(queue.Drain(), 1);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(queue.Pending(), 1u);
}

TEST(DispatchQueue, ThrowingTaskIsLoggedAndTheRestStillRun) {
  DispatchQueue queue;
  bool laterRan = false;
  queue.Enqueue([] { throw std::runtime_error("attribution answer malformed"); });
  queue.Enqueue([&] { laterRan = true; });
  log::Capture capture;
  queue.Drain();
  EXPECT_TRUE(laterRan);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "dispatch: task failed (attribution answer malformed)"));
}

TEST(DispatchQueue, ConcurrentProducersLoseNothing) {
  DispatchQueue queue;
  std::atomic<int> sum{0};
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) queue.Enqueue([&] { sum.fetch_add(1); });
    });
  }
  // Draining starts while the producers still add tasks, so one call may return any part of the 4
  // x 1000, even none.
  int drained = 0;
  while (drained < 4000) drained += queue.Drain();
  for (auto& p : producers) p.join();
  // With the producers finished nothing should be left; a task run twice or counted twice would
  // push the total over 4000.
  drained += queue.Drain();
  EXPECT_EQ(drained, 4000);
  EXPECT_EQ(sum.load(), 4000);
}

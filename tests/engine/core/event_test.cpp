/*
 * Checks how an event keeps and calls its handlers: in the order they were added, each run working
 * from the handlers present when it began. Handlers write their names into one shared list, which
 * the tests compare with the expected order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/event.hpp"

namespace engine {
namespace {

// A free function has no object to hold the list, so it goes through this pointer, which SetUp
// aims at the current fixture's list.
std::vector<std::string>* g_calls = nullptr;
void FreeHandler(int) { g_calls->push_back("free"); }

struct Listener {
  std::string name;
  std::vector<std::string>& calls;
  Event<int>* event = nullptr;
  void OnHit(int) { calls.push_back(name + ".hit"); }
  void OnMiss(int) { calls.push_back(name + ".miss"); }
  void RemoveSelf(int) {
    calls.push_back(name + ".remove");
    event->Remove(this, &Listener::RemoveSelf);
  }
  void ClearAll(int) {
    calls.push_back(name + ".clear");
    event->Clear();
  }
};

struct EventTest : testing::Test {
  std::vector<std::string> calls;
  Event<int> event;
  Listener a{"a", calls, &event};
  Listener b{"b", calls, &event};
  void SetUp() override { g_calls = &calls; }
};

TEST_F(EventTest, RemoveTakesOutTheLastMatchOnly) {
  event.Add(&a, &Listener::OnHit);
  event.Add(&b, &Listener::OnHit);
  event.Add(&a, &Listener::OnMiss);
  event.Add(&a, &Listener::OnHit);
  event.Add(&FreeHandler);
  // This handler was added first and fourth; the fourth goes, so "a.hit" still comes first.
  event.Remove(&a, &Listener::OnHit);
  event.Remove(&b, &Listener::OnMiss);  // never added: nothing happens
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.hit", "b.hit", "a.miss", "free"}));

  calls.clear();
  event.Remove(&FreeHandler);
  event.Remove(&a, &Listener::OnHit);
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.hit", "a.miss"}));
}

TEST_F(EventTest, InvokeRunsASnapshot) {
  event.Add(&a, &Listener::RemoveSelf);
  event.Add(&b, &Listener::ClearAll);
  event.Add(&a, &Listener::OnHit);
  // The second handler clears the event, yet the third still runs from the snapshot; the next run
  // finds nothing.
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"a.remove", "b.clear", "a.hit"}));
  EXPECT_TRUE(event.Empty());
  calls.clear();
  event.Invoke(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(EventTest, HandlersAddedDuringInvokeWaitForTheNextRun) {
  // A lambda cannot be named again for removal, so the fixture is given as its owner and
  // RemoveOwner takes it out by that.
  event.Add(this, [&](int) {
    calls.push_back("adder");
    event.Add(&b, &Listener::OnHit);
  });
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"adder"}));
  event.RemoveOwner(this);
  calls.clear();
  event.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"b.hit"}));
}

}  // namespace
}  // namespace engine

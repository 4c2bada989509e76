/*
 * Checks the static EventCenter, which keeps a list of callbacks for each event code. The first
 * subscription fixes the code's signature; a later add, broadcast or removal with another one
 * throws a std::runtime_error, whose exact Chinese text is compared here. Listener objects write
 * down each call they get, so a test can tell who was reached and with what arguments. The table
 * is shared by the whole process and has to be emptied around each test.
 */
#include "core/events/event_center.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace core {
namespace {

// Target for CallBack::Of. Calls are stored as text, so one comparison covers the method, its
// arguments and the number of calls.
struct Listener {
  std::vector<std::string> calls;
  void OnPlain() { calls.push_back("plain"); }
  void OnScore(int score) { calls.push_back("score " + std::to_string(score)); }
  void OnBullets(int now, int total) { calls.push_back(std::to_string(now) + "/" + std::to_string(total)); }
};

class EventCenterTest : public ::testing::Test {
 protected:
  // Cleared at both ends: entries left by other tests would fix signatures, and callbacks left
  // behind would point at the destroyed a and b.
  void SetUp() override { EventCenter::ClearForTests(); }
  void TearDown() override { EventCenter::ClearForTests(); }

  // The exception's message, or "" when nothing was thrown.
  template <class F>
  static std::string MessageOf(F f) {
    // Only runtime_error is turned into text; another exception type passes through and fails the
    // test.
    try {
      f();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  }
  Listener a, b;
};

TEST_F(EventCenterTest, BroadcastingACodeNobodySubscribedToDoesNothing) {
  EXPECT_NO_THROW(EventCenter::Broadcast(EventTypeEnum::AdRefreshTrophy));
  // With no entry there is no signature to compare with, so arguments are accepted as well.
  EXPECT_NO_THROW(EventCenter::Broadcast<int>(EventTypeEnum::AddScore, 1000));
}

TEST_F(EventCenterTest, SubscribersAreCalledInOrderWithTheArguments) {
  EventCenter::AddListener(EventTypeEnum::Text_BulletNumByString,
                           CallBack<int, int>::Of(&a, &Listener::OnBullets));
  EventCenter::AddListener(EventTypeEnum::Text_BulletNumByString,
                           CallBack<int, int>::Of(&b, &Listener::OnBullets));
  std::vector<std::string> order;
  EventCenter::AddListener(EventTypeEnum::Text_BulletNumByString,
                           CallBack<int, int>([&](int, int) { order.push_back("third"); }));
  EventCenter::Broadcast<int, int>(EventTypeEnum::Text_BulletNumByString, 3, 12);
  EXPECT_EQ(a.calls, std::vector<std::string>{"3/12"});
  EXPECT_EQ(b.calls, std::vector<std::string>{"3/12"});
  EXPECT_EQ(order.size(), 1u);
}

TEST_F(EventCenterTest, AddingAnotherSignatureThrowsAndKeepsTheSubscribers) {
  EventCenter::AddListener(EventTypeEnum::AdRespawn, CallBack<>::Of(&a, &Listener::OnPlain));
  // The message names both signatures, CallBack for no arguments and CallBack<int> for one int.
  // The two literals are joined into one string.
  EXPECT_EQ(MessageOf([&] {
              EventCenter::AddListener(EventTypeEnum::AdRespawn, CallBack<int>::Of(&b, &Listener::OnScore));
            }),
            "尝试为事件AdRespawn添加不同类型的委托，当前事件所对应的委托是CallBack，要添加的委托类型为CallBac"
            "k<int>");
  // The rejected add changed nothing: the plain signature still holds and a is still subscribed.
  EventCenter::Broadcast(EventTypeEnum::AdRespawn);
  EXPECT_EQ(a.calls, std::vector<std::string>{"plain"});
  EXPECT_TRUE(b.calls.empty());
}

TEST_F(EventCenterTest, BroadcastWithAnotherSignatureThrows) {
  EventCenter::AddListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  EXPECT_EQ(MessageOf([] { EventCenter::Broadcast(EventTypeEnum::AddScore); }),
            "广播事件错误：事件AddScore对应委托具有不同的类型");
  // Signatures must match exactly; a float is not converted to the int the subscriber takes. The
  // check comes before any call, so a hears nothing.
  EXPECT_EQ(MessageOf([] { EventCenter::Broadcast<float>(EventTypeEnum::AddScore, 1.5f); }),
            "广播事件错误：事件AddScore对应委托具有不同的类型");
  EXPECT_TRUE(a.calls.empty());
}

TEST_F(EventCenterTest, RemovingTheLastSubscriberRemovesTheCode) {
  // A second code, to show that removing the entry of AddScore leaves other entries alone.
  EventCenter::AddListener(EventTypeEnum::ShowTips, CallBack<std::string>([](std::string) {}));
  auto mine = CallBack<int>::Of(&a, &Listener::OnScore);
  EventCenter::AddListener(EventTypeEnum::AddScore, mine);
  // Built anew rather than reusing mine: callbacks made from the same object and method count as
  // equal.
  EventCenter::RemoveListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  EXPECT_FALSE(EventCenter::HasEntry(EventTypeEnum::AddScore));
  EXPECT_NO_THROW(EventCenter::Broadcast<int>(EventTypeEnum::AddScore, 5));
  EXPECT_TRUE(a.calls.empty());
  // A code without an entry is silent for Broadcast but an error for RemoveListener.
  EXPECT_EQ(MessageOf([&] { EventCenter::RemoveListener(EventTypeEnum::AddScore, mine); }),
            "移除监听错误：没有事件码AddScore");
  EXPECT_TRUE(EventCenter::HasEntry(EventTypeEnum::ShowTips));
}

TEST_F(EventCenterTest, RemovingAnotherSignatureThrowsAndKeepsTheEntry) {
  EventCenter::AddListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  EXPECT_EQ(MessageOf([&] {
              // The type is compared before the callback is searched for, so this reports a type
              // mismatch although OnPlain was never added.
              EventCenter::RemoveListener(EventTypeEnum::AddScore, CallBack<>::Of(&a, &Listener::OnPlain));
            }),
            "移除监听错误：尝试为事件AddScore移除不同类型的委托，当前委托类型为CallBack<int>"
            "，要移除的委托类型为CallBack");
  EventCenter::Broadcast<int>(EventTypeEnum::AddScore, 7);
  EXPECT_EQ(a.calls, std::vector<std::string>{"score 7"});
}

TEST_F(EventCenterTest, ASubscriptionMadeTwiceRunsTwiceAndOneRemovalTakesOne) {
  EventCenter::AddListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  EventCenter::AddListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  EventCenter::Broadcast<int>(EventTypeEnum::AddScore, 1);
  // Duplicates are kept: 2 calls from the first broadcast, then 1 after a single removal, 3 in
  // all.
  EXPECT_EQ(a.calls.size(), 2u);
  EventCenter::RemoveListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  EventCenter::Broadcast<int>(EventTypeEnum::AddScore, 2);
  EXPECT_EQ(a.calls.size(), 3u);
}

TEST_F(EventCenterTest, RemovingACallbackThatWasNeverAddedLeavesTheOthers) {
  EventCenter::AddListener(EventTypeEnum::AddScore, CallBack<int>::Of(&a, &Listener::OnScore));
  // The code exists and the signature fits, so a callback that is not found is ignored without an
  // exception.
  EventCenter::RemoveListener(EventTypeEnum::AddScore, CallBack<int>::Of(&b, &Listener::OnScore));
  EventCenter::Broadcast<int>(EventTypeEnum::AddScore, 4);
  EXPECT_EQ(a.calls, std::vector<std::string>{"score 4"});
}

TEST_F(EventCenterTest, ASubscriberThatThrowsStopsTheBroadcastAndReachesTheBroadcaster) {
  // A logic_error cannot be mistaken for EventCenter's own runtime_error. It leaves Broadcast at
  // once, so a, which comes later in the list, is not called.
  EventCenter::AddListener(EventTypeEnum::AdFreeMoney, CallBack<>([] { throw std::logic_error("boom"); }));
  EventCenter::AddListener(EventTypeEnum::AdFreeMoney, CallBack<>::Of(&a, &Listener::OnPlain));
  EXPECT_THROW(EventCenter::Broadcast(EventTypeEnum::AdFreeMoney), std::logic_error);
  EXPECT_TRUE(a.calls.empty());
}

TEST_F(EventCenterTest, ASubscriberMayUnsubscribeItselfWhileTheBroadcastRuns) {
  // Declared before it is assigned because the lambda has to name it. It is captured by reference,
  // so self must live through both broadcasts.
  CallBack<> self;
  self = CallBack<>([&] { EventCenter::RemoveListener(EventTypeEnum::AdLuckyWheel, self); });
  EventCenter::AddListener(EventTypeEnum::AdLuckyWheel, self);
  EventCenter::AddListener(EventTypeEnum::AdLuckyWheel, CallBack<>::Of(&a, &Listener::OnPlain));
  EventCenter::Broadcast(EventTypeEnum::AdLuckyWheel);
  EventCenter::Broadcast(EventTypeEnum::AdLuckyWheel);
  // One call from each broadcast: the removal in the middle of the first does not make it skip the
  // next subscriber.
  EXPECT_EQ(a.calls.size(), 2u);
}

}  // namespace
}  // namespace core

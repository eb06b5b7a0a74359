/*
 * Exercises the event bus, which keeps a slot of handlers per event and runs them in order on a
 * publish. A slot takes its signature from the handlers it holds, and both Subscribe and Publish
 * are checked against it at run time, with an exception on a mismatch. Unsubscribing relies on
 * handler equality: same object and method, same free function, or the same callable. The last two
 * tests use the process-wide instance, one of them through a scene component that subscribes in
 * awake() and unsubscribes in onDestroy().
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "game/core/MessageManager.h"

using namespace douse;

namespace {

// A receiver with one method for each signature the tests need: void(), void(int), int() and
// void(const std::string&). The log may stay null where order does not matter.
struct Listener {
    std::vector<std::string>* log = nullptr;
    std::string name;
    int calls = 0;
    // Starts at -1 so that a handler that never ran can be told from one that received 0.
    int lastSection = -1;

    void onCoinUpdate() {
        ++calls;
        if (log) log->push_back(name);
    }
    void onStarUpdate(int section) { lastSection = section; }
    // Depends on calls so that two listeners can give different results.
    int answer() const { return 40 + calls; }
    void onText(const std::string& text) { name = text; }
};

// Adds nothing of its own; it serves to pair a derived pointer with a base class method.
struct DerivedListener : Listener {};

// A free function has no object to count in, so the counter is global and the test that uses it
// sets it to zero first.
int freeCalls = 0;
void freeHandler() { ++freeCalls; }

// Each test gets its own bus; the game's instance() is the same class.
class MessageManagerTest : public ::testing::Test {
protected:
    MessageManager bus;
};

TEST_F(MessageManagerTest, AHandlerMadeAgainForTheSameMethodAndObjectIsTheSameHandler) {
    Listener a, b;
    EXPECT_TRUE(handler(&a, &Listener::onCoinUpdate) == handler(&a, &Listener::onCoinUpdate));
    EXPECT_FALSE(handler(&a, &Listener::onCoinUpdate) == handler(&b, &Listener::onCoinUpdate));
    DerivedListener d;
    // The pointer's static type must not matter. Otherwise a handler subscribed through the
    // derived type could not be removed through the base.
    EXPECT_TRUE(handler(&d, &Listener::onCoinUpdate) == handler(static_cast<Listener*>(&d), &Listener::onCoinUpdate));

    // Twice subscribed, once unsubscribed: every occurrence goes.
    bus.Subscribe(Event::COIN_UPDATE, &a, &Listener::onCoinUpdate);
    bus.Subscribe(Event::COIN_UPDATE, &a, &Listener::onCoinUpdate);
    bus.Subscribe(Event::COIN_UPDATE, &b, &Listener::onCoinUpdate);
    // Subscribing does not filter out duplicates: a is in the slot twice and b once.
    EXPECT_EQ(bus.handlerCount(Event::COIN_UPDATE), 3u);
    bus.Unsubscribe(Event::COIN_UPDATE, &a, &Listener::onCoinUpdate);
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(b.calls, 1);
}

TEST_F(MessageManagerTest, HandlersRunInSubscriptionOrderWithTheirArgument) {
    std::vector<std::string> log;
    Listener a{&log, "A"}, b{&log, "B"}, c{&log, "C"};
    for (Listener* l : {&a, &b, &c}) bus.Subscribe(Event::HINT_UPDATE, l, &Listener::onCoinUpdate);
    bus.Publish(Event::HINT_UPDATE);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));

    bus.Subscribe(Event::STARS_UPDATE, &a, &Listener::onStarUpdate);
    bus.Publish(Event::STARS_UPDATE, 2);
    EXPECT_EQ(a.lastSection, 2);

    // A method taking const std::string& is a handler of std::string.
    bus.Subscribe(Event::MAN_CHANGE, &c, &Listener::onText);
    // The string is built explicitly because arguments have to match the handler's type; a literal
    // would arrive as a character pointer.
    bus.Publish(Event::MAN_CHANGE, std::string("ninja"));
    EXPECT_EQ(c.name, "ninja");
}

TEST_F(MessageManagerTest, WrongArgumentTypesAreAnInvalidCastAndRunNoHandler) {
    Listener stars, coins;
    bus.Subscribe(Event::STARS_UPDATE, &stars, &Listener::onStarUpdate);
    bus.Subscribe(Event::COIN_UPDATE, &coins, &Listener::onCoinUpdate);

    // The slot holds void(int). No argument, a long and two ints are each a different signature,
    // and even 2L is not converted to int.
    EXPECT_THROW(bus.Publish(Event::STARS_UPDATE), InvalidCastError);
    EXPECT_THROW(bus.Publish(Event::STARS_UPDATE, 2L), InvalidCastError);
    EXPECT_THROW(bus.Publish(Event::STARS_UPDATE, 1, 2), InvalidCastError);
    EXPECT_THROW(bus.Publish(Event::COIN_UPDATE, 7), InvalidCastError);
    EXPECT_THROW(bus.PublishRet<int>(Event::COIN_UPDATE), InvalidCastError);  // handlers return void
    EXPECT_EQ(stars.lastSection, -1);
    EXPECT_EQ(coins.calls, 0);

    // Subscribing another signature fails and leaves the slot as it was.
    EXPECT_THROW(bus.Subscribe(Event::COIN_UPDATE, &stars, &Listener::onStarUpdate), InvalidCastError);
    // The failed call must not leave a half-added handler behind, so the count is checked first
    // and then an ordinary publish.
    EXPECT_EQ(bus.handlerCount(Event::COIN_UPDATE), 1u);
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(coins.calls, 1);

    // Once a slot is empty again it takes any signature.
    bus.Unsubscribe(Event::COIN_UPDATE, &coins, &Listener::onCoinUpdate);
    EXPECT_EQ(bus.handlerCount(Event::COIN_UPDATE), 0u);
    bus.Subscribe(Event::COIN_UPDATE, &stars, &Listener::onStarUpdate);
    bus.Publish(Event::COIN_UPDATE, 5);
    EXPECT_EQ(stars.lastSection, 5);
}

TEST_F(MessageManagerTest, EventsOutsideTheTableAreAnIndexError) {
    Listener a;
    // -1 lies just below the table and 6 is the first value past its end. An event added to the
    // table makes 6 valid, so this list has to change with it.
    for (int value : {-1, 6, 7, 100}) {
        const auto e = static_cast<Event>(value);
        EXPECT_THROW(bus.Publish(e), std::out_of_range) << value;
        EXPECT_THROW(bus.Subscribe(e, &a, &Listener::onCoinUpdate), std::out_of_range) << value;
        EXPECT_THROW(bus.Unsubscribe(e, &a, &Listener::onCoinUpdate), std::out_of_range) << value;
    }
    // A real event without subscribers passes the range check and simply does nothing.
    EXPECT_NO_THROW(bus.Publish(Event::MAN_PROMOTE_COIN_UNLOCK));
}

TEST_F(MessageManagerTest, EmptySlotsAndMissingHandlersDoNothing) {
    bus.Publish(Event::COIN_UPDATE);  // no coin display anywhere
    bus.Publish(Event::COIN_UPDATE, 1, 2.0, std::string("x"), 'c', true);  // nobody to disagree with
    // With no handler to ask, the result is a default value of the requested type: 0 for int, an
    // empty text for std::string.
    EXPECT_EQ(bus.PublishRet<int>(Event::MAN_CHANGE), 0);
    EXPECT_EQ(bus.PublishRet<std::string>(Event::MAN_CHANGE, 3), "");

    // A null object and a default-made Handler are both ignored on subscribing, so a publish never
    // comes to call through them.
    Listener* nobody = nullptr;
    bus.Subscribe(Event::COIN_UPDATE, nobody, &Listener::onCoinUpdate);
    bus.Subscribe(Event::COIN_UPDATE, Handler<void()>());
    EXPECT_EQ(bus.handlerCount(Event::COIN_UPDATE), 0u);
    bus.Unsubscribe(Event::COIN_UPDATE, Handler<void()>());
}

TEST_F(MessageManagerTest, PublishRetGivesTheLastHandlersResult) {
    Listener a, b;
    // a answers 40 and b answers 40 + 2 = 42, so the 42 shows that the later subscriber's result
    // is returned.
    b.calls = 2;
    bus.Subscribe(Event::MAN_CHANGE, &a, &Listener::answer);
    bus.Subscribe(Event::MAN_CHANGE, &b, &Listener::answer);
    EXPECT_EQ(bus.PublishRet<int>(Event::MAN_CHANGE), 42);
    EXPECT_THROW(bus.Publish(Event::MAN_CHANGE), InvalidCastError);  // void is another result type
}

TEST_F(MessageManagerTest, FreeFunctionsAndCallablesKeepTheirIdentity) {
    freeCalls = 0;
    // Both spellings wrap the same function and compare equal. They still take two places, hence
    // two calls, and the single Unsubscribe below removes both.
    bus.Subscribe(Event::HINT_UPDATE, handler(&freeHandler));
    bus.Subscribe(Event::HINT_UPDATE, Handler<void()>(&freeHandler));
    int lambdaCalls = 0;
    auto lambda = Handler<void()>::callable([&] { ++lambdaCalls; });
    bus.Subscribe(Event::HINT_UPDATE, lambda);
    // A second callable made from the same code is a different handler.
    bus.Unsubscribe(Event::HINT_UPDATE, Handler<void()>::callable([&] { ++lambdaCalls; }));
    bus.Publish(Event::HINT_UPDATE);
    EXPECT_EQ(freeCalls, 2);
    EXPECT_EQ(lambdaCalls, 1);

    bus.Unsubscribe(Event::HINT_UPDATE, handler(&freeHandler));
    bus.Unsubscribe(Event::HINT_UPDATE, lambda);
    EXPECT_EQ(bus.handlerCount(Event::HINT_UPDATE), 0u);
}

TEST_F(MessageManagerTest, AThrowingHandlerStopsTheRestAndReachesThePublisher) {
    std::vector<std::string> log;
    Listener first{&log, "first"}, last{&log, "last"};
    bus.Subscribe(Event::NEW_LEVEL_PASSED, &first, &Listener::onCoinUpdate);
    bus.Subscribe(Event::NEW_LEVEL_PASSED, Handler<void()>::callable([] { throw std::runtime_error("broken"); }));
    bus.Subscribe(Event::NEW_LEVEL_PASSED, &last, &Listener::onCoinUpdate);
    // The handler's own exception arrives unchanged. What ran before it stays done, so "first" is
    // in the log and "last" is not.
    EXPECT_THROW(bus.Publish(Event::NEW_LEVEL_PASSED), std::runtime_error);
    EXPECT_EQ(log, std::vector<std::string>{"first"});
}

TEST_F(MessageManagerTest, AHandlerMayUnsubscribeWhileThePublishRuns) {
    // As a component destroyed by its own handler does: the publish still reaches everyone
    // who was subscribed when it began, and later publishes skip the removed handler.
    std::vector<std::string> log;
    Listener b{&log, "B"};
    // Declared before it gets its value because the lambda has to name the handler it removes.
    // Captured by reference, it sees the finished handler; a copy would still be the empty one.
    Handler<void()> a;
    a = Handler<void()>::callable([&] {
        log.push_back("A");
        bus.Unsubscribe(Event::COIN_UPDATE, a);
    });
    bus.Subscribe(Event::COIN_UPDATE, a);
    bus.Subscribe(Event::COIN_UPDATE, &b, &Listener::onCoinUpdate);
    // The first publish logs A and B, the second only B.
    bus.Publish(Event::COIN_UPDATE);
    bus.Publish(Event::COIN_UPDATE);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "B"}));
}

TEST_F(MessageManagerTest, DisposeLeavesNoSlots) {
    Listener a;
    bus.Subscribe(Event::COIN_UPDATE, &a, &Listener::onCoinUpdate);
    bus.Dispose();
    EXPECT_EQ(a.calls, 0);
    // After Dispose() even a valid event is out of range, unlike an empty slot, which accepts a
    // publish quietly.
    EXPECT_THROW(bus.Publish(Event::COIN_UPDATE), std::out_of_range);
}

// Subscribes when created, unsubscribes when destroyed, as every scene component does.
struct CoinDisplay : Component {
    // Points to a counter owned by the test, so it can still be read once the component is gone.
    // awake() has subscribed before this is set, so it must be filled in before the first publish.
    int* calls = nullptr;
    void awake() override { MessageManager::instance().Subscribe(Event::COIN_UPDATE, this, &CoinDisplay::onCoinUpdate); }
    void onDestroy() override {
        MessageManager::instance().Unsubscribe(Event::COIN_UPDATE, this, &CoinDisplay::onCoinUpdate);
    }
    void onCoinUpdate() { ++*calls; }
};

TEST(MessageManagerInstance, ASceneComponentIsNoLongerCalledAfterASceneChange) {
    Runtime runtime;
    // Makes an empty scene for whatever name is asked, so "Next" needs no content.
    runtime.scenes().setSceneSource([](const std::string& name) { return std::make_unique<Scene>(name); });
    int calls = 0;
    auto* display = GameObject::create("coins")->addComponent<CoinDisplay>();
    display->calls = &calls;
    MessageManager::instance().Publish(Event::COIN_UPDATE);
    EXPECT_EQ(calls, 1);
    runtime.scenes().loadScene("Next");
    // By the end of this frame the old scene and its component are gone, so display must not be
    // used from here on.
    runtime.frame(0.02);
    MessageManager::instance().Publish(Event::COIN_UPDATE);
    EXPECT_EQ(calls, 1);
    // Zero shows that the handler was really removed and does not linger in the shared bus, where
    // later tests would meet it.
    EXPECT_EQ(MessageManager::instance().handlerCount(Event::COIN_UPDATE), 0u);
}

TEST(MessageManagerInstance, IsOneBusForTheProcess) {
    EXPECT_EQ(&MessageManager::instance(), &MessageManager::instance());
    EXPECT_STREQ(eventName(Event::STARS_UPDATE), "STARS_UPDATE");
}

}  // namespace

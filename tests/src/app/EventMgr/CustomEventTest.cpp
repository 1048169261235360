/*
 * Exercises a dispatcher that files handlers under an event type and a target pointer. Dispatching
 * a type calls its handlers in registration order, each with its target, the type and the
 * arguments. The fixture's recorder makes handlers that write to one shared list, calls, so a test
 * can read off who ran and in what order.
 */
#include "app/EventMgr/CustomEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Screen {
    std::string name;
};

class CustomEventTest : public ::testing::Test {
protected:
    // Builds a handler that logs label, type and argument count, so "a:t:1" means label a, type t,
    // one argument. It captures the fixture, so it may only run while the fixture lives.
    CustomEvent::Handler recorder(const std::string& label)
    {
        return [this, label](const EventTarget&, const std::string& type, const EventArgs& args) {
            calls.push_back(label + ":" + type + ":" + std::to_string(args.size()));
        };
    }

    CustomEvent centre;
    // Only the addresses of these two matter to the tests; they tell one registration from
    // another.
    Screen a{"a"}, b{"b"};
    std::vector<std::string> calls;
};

TEST_F(CustomEventTest, DispatchCallsEveryPairInOrderWithTargetTypeAndArguments)
{
    EventTarget seen;
    centre.registerEventListener("t", &a, recorder("a"));
    centre.registerEventListener("t", &b, [&](const EventTarget& target, const std::string&, const EventArgs& args) {
        seen = target;
        calls.push_back("b:" + args.get<std::string>(0));
    });
    centre.dispatchEvent("t", {"x"});
    EXPECT_EQ(calls, (std::vector<std::string>{"a:t:1", "b:x"}));
    EXPECT_EQ(seen.as<Screen>(), &b);
    centre.dispatchEvent("other");
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CustomEventTest, RegisteringTheSameTargetTwiceKeepsTheFirstHandler)
{
    centre.registerEventListener("t", &a, recorder("first"));
    centre.registerEventListener("t", &a, recorder("second"));
    centre.dispatchEvent("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"first:t:0"}));
}

TEST_F(CustomEventTest, MissingPartsRegisterNothing)
{
    // Each call leaves out one part: the type, the target, then the handler. No list may gain an
    // entry, not even the one for the empty type.
    centre.registerEventListener("", &a, recorder("a"));
    centre.registerEventListener("t", nullptr, recorder("a"));
    centre.registerEventListener("t", &a, CustomEvent::Handler{});
    EXPECT_EQ(centre.listenerCount("t"), 0u);
    EXPECT_EQ(centre.listenerCount(""), 0u);
}

TEST_F(CustomEventTest, RemovingByTypeByTargetAndAll)
{
    centre.registerEventListener("t", &a, recorder("a"));
    centre.registerEventListener("u", &a, recorder("a"));
    centre.registerEventListener("t", &b, recorder("b"));
    // Only the pair of a and "t" goes, which leaves b under "t" and a under "u", one listener
    // each.
    centre.removeTargetEventListenerByType(&a, "t");
    EXPECT_EQ(centre.listenerCount("t"), 1u);
    EXPECT_EQ(centre.listenerCount("u"), 1u);
    centre.removeTargetAllEventListener(&b);
    EXPECT_EQ(centre.listenerCount("t"), 0u);
    centre.removeAllEventListener();
    EXPECT_EQ(centre.listenerCount("u"), 0u);
}

TEST_F(CustomEventTest, AHandlerMayRemoveEveryoneDuringADispatch)
{
    // The running handler wipes the list being dispatched, itself included. b was registered
    // before the dispatch began but must not be called any more.
    centre.registerEventListener("t", &a, [this](const EventTarget&, const std::string&, const EventArgs&) {
        calls.push_back("a");
        centre.removeAllEventListener();
    });
    centre.registerEventListener("t", &b, recorder("b"));
    centre.dispatchEvent("t");
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

} // namespace

/*
 * Feeds hand-made SDL events to the touch and keyboard adapters and checks what reaches the
 * engine's dispatchers. Mouse and finger events go through a pixel-to-design conversion and arrive
 * at a multi-touch listener as touches. Text and key events go to whichever target is attached to
 * the text dispatcher at that moment. Both dispatchers are shared by the process, so each test
 * resets the one it uses before and after.
 */
#include "engine/input/SdlKeyboardInput.h"
#include "engine/input/SdlTouchInput.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchDispatcher.h"
#include "support/FrameHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Window pixels (y down, 2 px per design unit) to design units.
engine::Vec2 toDesign(float x, float y) { return {x / 2.0F, (1440.0F - y) / 2.0F}; }

// An SDL event is a union, so the fields to fill depend on the type: motion events keep their
// position in a different member than button events. Buttons are always the left one here.
SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0)
{
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
    }
    return e;
}

// SDL gives finger positions as fractions of the window, from 0 to 1, unlike the mouse's pixels;
// that is why the adapter is also told the window size.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y)
{
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

TEST(SdlTouchInputTest, MouseAndFingersBecomeTouchesInDesignUnits)
{
    testing_support::FrameHarness harness;
    engine::TouchDispatcher::instance().reset();
    std::vector<std::string> seen;
    auto listener = std::make_unique<engine::MultiTouchListener>();
    listener->onTouches = [&](engine::TouchPhase phase, const std::vector<engine::Touch*>& touches) {
        for (const engine::Touch* t : touches) {
            // The phase is written as its number: 0 for began, 1 for moved, 2 for ended.
            seen.push_back(std::to_string(static_cast<int>(phase)) + ":" + std::to_string(t->getId()) + "@" +
                           std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                           std::to_string(static_cast<int>(t->getLocation().y)));
        }
    };
    engine::TouchDispatcher::instance().addMultiListener(std::move(listener), 0);
    engine::SdlTouchInput input(toDesign);

    // Pixel (200, 1240) becomes (200 / 2, (1440 - 1240) / 2), which is design point (100, 100).
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 1240), 2560, 1440));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEMOTION, 220, 1240), 2560, 1440));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONUP, 220, 1240), 2560, 1440));
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEMOTION, 300, 300), 2560, 1440)); // no button held
    // Mouse events SDL makes up from fingers are left out: the finger events carry them.
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), 2560, 1440));
    // Half of 2560 by 1440 is pixel (1280, 720), or design point (640, 360).
    EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 77, 0.5F, 0.5F), 2560, 1440));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERUP, 77, 0.5F, 0.5F), 2560, 1440));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERMOTION, 78, 0.5F, 0.5F), 2560, 1440)); // never came down
    // The mouse has touch id 0 and the finger gets 1, not SDL's own 77. The refused events leave
    // no entry.
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0@100,100", "1:0@110,100", "2:0@110,100", "0:1@640,360", "2:1@640,360"}));
    // The listener holds a reference to the local list, so it has to go before the test returns.
    engine::TouchDispatcher::instance().reset();
}

// Writes down what reaches it.
struct RecordingTarget : engine::TextInputTarget {
    std::vector<std::string> seen;
    void insertText(const std::string& utf8) override { seen.push_back("text:" + utf8); }
    void deleteBackward() override { seen.emplace_back("backspace"); }
    void keyPressed(engine::EditKey key) override
    {
        seen.emplace_back(key == engine::EditKey::Enter ? "enter" : "key");
    }
    // Called when another target takes over. Noting it shows that the old target was told, and the
    // target then takes itself off the dispatcher.
    void detachWithIME() override
    {
        seen.emplace_back("detached");
        engine::TextInputDispatcher::instance().detach(this);
    }
};

SDL_Event textEvent(const char* text)
{
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies at most one byte less than the buffer, leaving the last for the terminator; a longer
    // text would be cut.
    std::strncpy(e.text.text, text, sizeof(e.text.text) - 1);
    return e;
}

// Only the key code is filled in, which is what the adapter has to go by here.
SDL_Event keyEvent(SDL_Keycode key)
{
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

TEST(SdlKeyboardInputTest, TextAndEditingKeysReachTheAttachedTargetOnly)
{
    engine::TextInputDispatcher& input = engine::TextInputDispatcher::instance();
    input.reset();
    std::vector<std::string> hooks;
    input.setPlatformHooks([&] { hooks.emplace_back("start"); }, [&] { hooks.emplace_back("stop"); });
    engine::SdlKeyboardInput keyboard;
    RecordingTarget first;
    RecordingTarget second;

    // The event counts as handled even though no target gets the text.
    EXPECT_TRUE(keyboard.handle(textEvent("lost"))); // nobody attached: dropped
    input.attach(&first);
    EXPECT_TRUE(keyboard.handle(textEvent("中文")));
    EXPECT_TRUE(keyboard.handle(keyEvent(SDLK_BACKSPACE)));
    EXPECT_TRUE(keyboard.handle(keyEvent(SDLK_RETURN)));
    EXPECT_TRUE(keyboard.handle(keyEvent(SDLK_KP_ENTER)));
    EXPECT_FALSE(keyboard.handle(keyEvent(SDLK_a))); // letters come as text events
    input.attach(&second); // takes over: the first is detached
    EXPECT_TRUE(keyboard.handle(textEvent("b")));
    input.detach(&first); // not attached: no effect
    // Leaving by itself does not call detachWithIME, so the second target notes no "detached".
    input.detach(&second);
    EXPECT_TRUE(keyboard.handle(textEvent("gone")));

    EXPECT_EQ(first.seen, (std::vector<std::string>{"text:中文", "backspace", "enter", "enter", "detached"}));
    EXPECT_EQ(second.seen, (std::vector<std::string>{"text:b"}));
    // The takeover stops the first target's input before starting the second's. Detaching a target
    // that was not attached runs no hook, which leaves two pairs.
    EXPECT_EQ(hooks, (std::vector<std::string>{"start", "stop", "start", "stop"}));
    input.reset();
}

} // namespace

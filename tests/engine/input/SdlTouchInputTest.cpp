#include "engine/input/SdlTouchInput.h"
#include "engine/input/TouchDispatcher.h"
#include "support/FrameHarness.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Window pixels (y down, 2 px per design unit) to design units.
engine::Vec2 toDesign(float x, float y) { return {x / 2.0F, (1440.0F - y) / 2.0F}; }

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
            seen.push_back(std::to_string(static_cast<int>(phase)) + ":" + std::to_string(t->getId()) + "@" +
                           std::to_string(static_cast<int>(t->getLocation().x)) + "," +
                           std::to_string(static_cast<int>(t->getLocation().y)));
        }
    };
    engine::TouchDispatcher::instance().addMultiListener(std::move(listener), 0);
    engine::SdlTouchInput input(toDesign);

    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 200, 1240), 2560, 1440));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEMOTION, 220, 1240), 2560, 1440));
    EXPECT_TRUE(input.handle(mouse(SDL_MOUSEBUTTONUP, 220, 1240), 2560, 1440));
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEMOTION, 300, 300), 2560, 1440)); // no button held
    // Mouse events SDL makes up from fingers are left out: the finger events carry them.
    EXPECT_FALSE(input.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_TOUCH_MOUSEID), 2560, 1440));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 77, 0.5F, 0.5F), 2560, 1440));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERUP, 77, 0.5F, 0.5F), 2560, 1440));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERMOTION, 78, 0.5F, 0.5F), 2560, 1440)); // never came down
    EXPECT_EQ(seen, (std::vector<std::string>{"0:0@100,100", "1:0@110,100", "2:0@110,100", "0:1@640,360", "2:1@640,360"}));
    engine::TouchDispatcher::instance().reset();
}

} // namespace

/*
 * Tests the HUD's skill, tool and gun buttons from both sides: injected touches go in and the
 * skill events they cause are recorded, while state events go in and the button nodes are read
 * back. The fixture's event bus joins the two, standing in for the hero and the skill manager. A
 * press normally starts a preview, moves update it, and a release ends it and may cast. Most tests
 * first add the usual four buttons and clear the record, so their counts start at zero. The last
 * test renders the whole HUD and probes single pixels.
 */
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/Hud/IPickSkillInfo.h"
#include "app/UI/Game/Hud/SkillBtNode.h"
#include "app/UI/Game/Hud/SkillGunNode.h"
#include "app/UI/Game/Hud/ToolSkillBtNode.h"
#include "app/UI/Game/Hud/UILayer.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/ui/Text.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Screen centres of the holders (button panel at 1280 - 320).
const engine::Vec2 kOwnSkill{1020, 100};
const engine::Vec2 kPickedSkill{1050, 260};
const engine::Vec2 kTool{1190, 270};
// The edge test expects a press 60 above this point to be taken and one at 61 to be refused, so
// shifting it by a single unit up or down would fail one of them.
const engine::Vec2 kGun{1160, 130};

// A minimal drop for the replace prompt. Events carry its address and the test compares that
// address, so a drop has to stay alive and in place as long as the prompt may refer to it.
struct Drop : IPickSkillInfo {
    explicit Drop(std::string res) : res(std::move(res)) {}
    int getType() const override { return 1; }
    std::string getRes() const override { return res; }
    std::string getName() const override { return "drop"; }
    std::string getDesc() const override { return "drop"; }
    std::string res;
};

// Owns copies of the id and the arguments, because the handler receives them only by view and by
// reference and the tests read them long after the event has returned.
struct Fired {
    std::string id;
    EventArgs args;
};

// A fake hero and skill manager on the event bus: the hero adds its buttons by the button
// events, the skills report their state, and every skill event the buttons fire is recorded.
class HudButtonsTest : public ::testing::Test {
protected:
    HudButtonsTest()
    {
        engine::TouchDispatcher::instance().reset();
        namespace A = MyEvent::GAME_SKILL_EVENT::ACTIVE;
        for (std::string_view id : {A::BEGINPREVIEW, A::UPDATEPREVIEW, A::ENDPREVIEW, A::PERFORM, A::REPLACE_SKILL,
                                    MyEvent::NOVICE_GUIDE::PUSH_BTN, MyEvent::NOVICE_GUIDE::EXCHANGE_BTN,
                                    MyEvent::GAME_CTL_EVENT::STOP}) {
            // The id is captured by value, since the loop variable is gone by the time an event
            // arrives. Recording starts before the HUD exists, so events from its start-up are
            // caught as well.
            events.registerEventByID(
                id, [this, id](const EventTarget&, const EventArgs& args) { fired.push_back({std::string(id), args}); },
                &fired);
        }
        UILayerServices services{&events};
        // Reads the flag through the fixture at each call, so a test can bar the hero after the
        // HUD has been built.
        services.isBanAction = [this] { return banned; };
        scene = harness.startScene("GameScene");
        hud = scene->addChild(std::make_unique<UILayer>(1280.0F, 720.0F, services));
        harness.runFrame();
        fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);
    }
    ~HudButtonsTest() override { engine::TouchDispatcher::instance().reset(); }

    void fire(std::string_view id, const EventArgs& args = {}) { events.fireAllEventByIDWithoutTarget(id, args); }
    // The hero's buttons: own skill 11 (aims), picked skill 12 (no aim), tool 13 with 2 uses, gun 14.
    void addButtons()
    {
        namespace B = MyEvent::GAME_SKILL_BT_EVENT;
        // The values are object id, bare icon name, whether the skill aims, slot, and uses. The
        // HUD turns the name into a path, so active_10101 becomes
        // img/skill/active/active_10101.png.
        fire(B::ADDSKILL, {std::int64_t{11}, std::string("active_10101"), true, 1, 0});
        fire(B::ADDSKILL, {std::int64_t{12}, std::string("active_10102"), false, 2, 0});
        fire(B::ADDSKILL, {std::int64_t{13}, std::string("active_10105"), true, 3, 2});
        fire(B::ADDGUN, {std::int64_t{14}, std::string("weapon_icon_5001"), std::string("weapon_icon_5101")});
        // A new button waits until its ENABLE and refuses touches before that. The values are the
        // id, the gun flag and the uses left, which only the tool shows as a number.
        for (std::int64_t id : {11, 12, 13}) {
            fire(B::ENABLE, {id, false, 2});
        }
        fired.clear();
    }
    std::vector<std::string> ids() const
    {
        std::vector<std::string> out;
        for (const Fired& f : fired) {
            out.push_back(f.id);
        }
        return out;
    }
    // Searches from the newest entry back and returns null if the id was not fired. The pointer
    // leads into the vector, so it must be read before the next recorded event or a clear, either
    // of which can invalidate it.
    const Fired* last(std::string_view id) const
    {
        for (auto it = fired.rbegin(); it != fired.rend(); ++it) {
            if (it->id == id) {
                return &*it;
            }
        }
        return nullptr;
    }
    int count(std::string_view id) const
    {
        int n = 0;
        for (const Fired& f : fired) {
            n += f.id == id ? 1 : 0;
        }
        return n;
    }

    // Destruction runs from the bottom up: the harness goes first, then the bus, and the record
    // and the ban flag after them. An event fired while the scene is torn down therefore still
    // finds the members its handler uses.
    render_test::OffscreenFrame frame;
    std::vector<Fired> fired;
    bool banned = false;
    EventMgr events;
    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
    UILayer* hud = nullptr;
};

namespace A = MyEvent::GAME_SKILL_EVENT::ACTIVE;

TEST_F(HudButtonsTest, TheHeroAddsItsButtonsToTheirHolders)
{
    addButtons();
    ASSERT_NE(hud->getSkillButton(1), nullptr);
    EXPECT_EQ(hud->getSkillButton(1)->getParent(), hud->find("/layer/btLayer/skill1"));
    EXPECT_EQ(hud->getSkillButton(1)->getStrRes(), "img/skill/active/active_10101.png");
    // Slot 3 builds the tool variant of the skill button, which adds the use count and the grey
    // state.
    EXPECT_NE(dynamic_cast<ToolSkillBtNode*>(hud->getSkillButton(3)), nullptr);
    ASSERT_NE(hud->getGunButton(), nullptr);
    EXPECT_EQ(hud->getGunButton()->getStrRes(), "img/weapon/bigIcon/weapon_icon_5001.png");
    EXPECT_EQ(hud->getGunButton()->getSmallStrRes(), "img/weapon/bigIcon/weapon_icon_5101.png");
    EXPECT_EQ(hud->getSkillButton(1)->getCameraMask(), hud->getCameraMask()) << "drawn by the HUD's camera";

    // A picked-up skill replaces the slot-2 button; the new one waits for its ENABLE.
    SkillBtNode* old = hud->getSkillButton(2);
    fire(MyEvent::GAME_SKILL_BT_EVENT::ADDSKILL, {std::int64_t{15}, std::string("active_10103"), true, 2, 0});
    // The frame lets the exchange finish before the holder's children are counted. The old pointer
    // is only compared afterwards, never read.
    harness.runFrame();
    SkillBtNode* replaced = hud->getSkillButton(2);
    ASSERT_NE(replaced, nullptr);
    EXPECT_NE(replaced, old);
    EXPECT_EQ(replaced->getSkillObjID(), 15);
    EXPECT_EQ(replaced->getState(), SkillBtNode::STATE::wait);
    EXPECT_EQ(hud->find("/layer/btLayer/skill2")->getChildrenCount(), 1U);

    // A second tool button is refused with its log; the first stays.
    SkillBtNode* tool = hud->getSkillButton(3);
    fire(MyEvent::GAME_SKILL_BT_EVENT::ADDSKILL, {std::int64_t{16}, std::string("active_10104"), false, 3, 1});
    EXPECT_EQ(hud->getSkillButton(3), tool);
    EXPECT_TRUE(harness.log().contains("GAME_SKILL_BT_EVENT.ADDSKILL toolSkill strRes is "
                                       "[img/skill/active/active_10104.png]  tool skill already added"));
    fire(MyEvent::GAME_SKILL_BT_EVENT::ADDSKILL, {std::int64_t{17}, std::string("x"), false, 4, 0}); // no such slot
}

// Where a finger goes down decides what takes it.
TEST_F(HudButtonsTest, TouchRoutingTakesTheJoystickEachButtonAndTheGun)
{
    addButtons();
    struct Case {
        const char* what;
        engine::Vec2 at;
        bool joystick;
        std::optional<std::int64_t> perform; // the object id cast on release
    };
    // A row with an object id expects the button layer to own the touch while it is held, and a
    // PERFORM with that id on release. An empty id expects neither, whether the joystick took the
    // finger or nothing did.
    const Case cases[] = {
        {"joystick area", {200, 200}, true, std::nullopt},
        {"own skill", kOwnSkill, false, 11},
        {"picked skill", kPickedSkill, false, 12},
        {"tool", kTool, false, 13},
        {"gun", kGun, false, 14},
        {"outside everything", {900, 500}, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        engine::TouchInjector finger(1);
        finger.down(c.at);
        EXPECT_EQ(hud->getJoystick()->isActive(), c.joystick);
        EXPECT_EQ(hud->getButtonTouch().has_value(), c.perform.has_value());
        finger.up(c.at);
        const Fired* perform = last(A::PERFORM);
        ASSERT_EQ(perform != nullptr, c.perform.has_value());
        if (perform != nullptr) {
            EXPECT_EQ(perform->args.get<std::int64_t>(0), *c.perform);
        }
        EXPECT_FALSE(hud->getButtonTouch());
        fire(MyEvent::GAME_SKILL_BT_EVENT::ENABLE, {std::int64_t{14}, true}); // the gun's switch cools down
    }

    // Two fingers: one steers while the other casts; a third is ignored while both are held.
    fired.clear();
    engine::TouchInjector steer(1), cast(2), third(3);
    steer.down({200, 200});
    cast.down(kOwnSkill + engine::Vec2{0, 10});
    // The finger lands on a button that is ready, so only the two touches already held can explain
    // why there is still just one BEGINPREVIEW. Its release must not cast either.
    third.down(kPickedSkill);
    EXPECT_EQ(count(A::BEGINPREVIEW), 1);
    steer.move({200, 260});
    cast.up(kOwnSkill + engine::Vec2{0, 10});
    third.up(kPickedSkill);
    EXPECT_EQ(count(A::PERFORM), 1);
    EXPECT_EQ(last(A::PERFORM)->args.get<std::int64_t>(0), 11);
    // Releasing the casting finger must not let go of the joystick, which belongs to another
    // touch.
    EXPECT_TRUE(hud->getJoystick()->isActive());
    steer.up({200, 260});
}

TEST_F(HudButtonsTest, ButtonRadiiHoldAtTheirEdges)
{
    addButtons();
    // Both offsets are measured from the button's centre. Whether the press is taken and whether
    // the release casts are separate results, because a drag that goes too far cancels a press
    // that was accepted.
    struct Case {
        const char* what;
        engine::Vec2 centre;
        engine::Vec2 down;
        engine::Vec2 drag; // before the release there
        bool taken;
        bool casts;
    };
    // The press limit of a skill lies between 39 and 41, but once held the finger may travel to
    // between 99 and 101. Pressing at 20 and letting go at 101 is therefore taken yet casts
    // nothing. The gun uses one limit for both, with 60 still inside and 61 outside.
    const Case cases[] = {
        {"skill press at 39", kOwnSkill, {39, 0}, {39, 0}, true, true},
        {"skill press at 41", kOwnSkill, {41, 0}, {41, 0}, false, false},
        {"skill drag to 99", kOwnSkill, {0, 20}, {0, -99}, true, true},
        {"skill drag to 101", kOwnSkill, {0, 20}, {0, -101}, true, false},
        {"gun press at 60", kGun, {0, 60}, {0, 60}, true, true},
        {"gun press at 61", kGun, {0, 61}, {0, 61}, false, false},
        {"gun released at 61", kGun, {0, 30}, {61, 0}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fired.clear();
        // The row at 60 casts the gun. Without this ENABLE the next row could be refused for
        // waiting rather than for its distance, and the last would not be taken at all. Skill
        // buttons need no such step, as they stay ready until a DISABLE arrives.
        fire(MyEvent::GAME_SKILL_BT_EVENT::ENABLE, {std::int64_t{14}, true});
        engine::TouchInjector finger(1);
        finger.down(c.centre + c.down);
        EXPECT_EQ(hud->getButtonTouch().has_value(), c.taken);
        finger.move(c.centre + c.drag);
        finger.up(c.centre + c.drag);
        EXPECT_EQ(count(A::PERFORM), c.casts ? 1 : 0);
        // Applies to the release at 101 as well: without a cast, the preview still has to be
        // closed.
        if (c.taken && c.centre == kOwnSkill) {
            EXPECT_EQ(count(A::ENDPREVIEW), 1) << "the preview ends once";
        }
    }
}

TEST_F(HudButtonsTest, AimAnglesRunClockwiseFromUpAndOnlyAimingSkillsShowTheArrow)
{
    addButtons();
    struct Case {
        engine::Vec2 at;
        double angle;
    };
    // Angles run from -90 up to 270, with the jump at straight left. The point (-30, -0.5) lies at
    // about 269.05 and counts as 270, while (-30, 0.5) would be 270.95 and comes out as -89.05.
    // The half unit is worth 0.95 degrees, just inside the tolerance of 1.
    const Case cases[] = {{{0, 30}, 0.0}, {{30, 0}, 90.0}, {{0, -30}, 180.0}, {{-30, -0.5F}, 270.0}, {{-30, 0.5F}, -90.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.angle);
        fired.clear();
        engine::TouchInjector finger(1);
        finger.down(kOwnSkill + c.at);
        // The entry is read while the finger is still down, because the release records further
        // events and may move the vector's contents.
        const Fired* begin = last(A::BEGINPREVIEW);
        ASSERT_NE(begin, nullptr);
        EXPECT_NEAR(begin->args.get<double>(2), c.angle, 1.0);
        // Argument 1 is the direction as a unit vector, so the press distance of 30 must not show
        // in it; argument 2 is the angle in degrees.
        const auto dir = begin->args.get<engine::Vec2>(1);
        EXPECT_NEAR(std::hypot(dir.x, dir.y), 1.0, 1e-5);
        EXPECT_TRUE(hud->getSkillButton(1)->getLayout()->getChildByName("arrow")->isVisible());
        finger.up(kOwnSkill + c.at);
    }
    // A skill that does not aim previews at angle 0 without an arrow, but casts along the release.
    fired.clear();
    engine::TouchInjector finger(1);
    // A press to the right would give 90 on an aiming skill, so the 0 shows that the aim is
    // ignored here and not merely straight up.
    finger.down(kPickedSkill + engine::Vec2{20, 0});
    EXPECT_EQ(last(A::BEGINPREVIEW)->args.get<double>(2), 0.0);
    EXPECT_FALSE(hud->getSkillButton(2)->getLayout()->getChildByName("arrow")->isVisible());
    finger.move(kPickedSkill + engine::Vec2{0, -20});
    EXPECT_EQ(last(A::UPDATEPREVIEW)->args.get<double>(2), 0.0);
    finger.up(kPickedSkill + engine::Vec2{0, -20});
    EXPECT_EQ(last(A::PERFORM)->args.get<engine::Vec2>(1), engine::Vec2(0, -1));
}

TEST_F(HudButtonsTest, StateEventsReachTheirButtonsAndTheCooldownSweepsCoverTheCircle)
{
    addButtons();
    namespace B = MyEvent::GAME_SKILL_BT_EVENT;
    SkillBtNode* own = hud->getSkillButton(1);
    // Id, gun flag and uses left; with -1 the button only waits, whereas the tool test sends 0 and
    // gets the disabled state.
    fire(B::DISABLE, {std::int64_t{11}, false, -1});
    EXPECT_EQ(own->getState(), SkillBtNode::STATE::wait);
    engine::TouchInjector finger(1);
    finger.down(kOwnSkill);
    EXPECT_FALSE(hud->getButtonTouch()) << "a waiting button refuses";
    finger.up(kOwnSkill);

    // 30 % of the cooldown has passed and the number to show is 3. One sweep takes the 30 and the
    // mirrored one the remaining 70, so together they fill the circle without overlapping.
    fire(B::PROGRESS, {std::int64_t{11}, 30.0, false, std::int64_t{3}});
    auto* txt = dynamic_cast<engine::Text*>(own->getLayout()->getChildByName("txt"));
    ASSERT_NE(txt, nullptr);
    EXPECT_TRUE(txt->isVisible());
    EXPECT_EQ(txt->getString(), "3");
    EXPECT_FLOAT_EQ(own->getProgress2()->getPercentage(), 30.0F);
    EXPECT_FLOAT_EQ(own->getProgress1()->getPercentage(), 70.0F);
    EXPECT_LT(own->getProgress1()->getScaleX(), 0.0F) << "mirrored";
    fire(B::PROGRESS, {std::int64_t{11}, 100.0, false, std::int64_t{0}});
    EXPECT_FALSE(txt->isVisible());
    fire(B::ENABLE, {std::int64_t{11}, false, -1});
    EXPECT_EQ(own->getState(), SkillBtNode::STATE::ready);

    // The gun flag sends them to the gun button.
    fire(B::DISABLE, {std::int64_t{11}, true, -1});
    EXPECT_EQ(hud->getGunButton()->getState(), SkillGunNode::STATE::wait);
    EXPECT_EQ(own->getState(), SkillBtNode::STATE::ready);

    // Rounds left, magazine size, then the big and the small icon. The icons are the two from
    // ADDGUN exchanged, as after a weapon switch.
    fire(B::UPDATEGUN, {12, 74, std::string("weapon_icon_5101"), std::string("weapon_icon_5001")});
    auto* limit = dynamic_cast<engine::Text*>(hud->getGunButton()->find("/limit/num"));
    EXPECT_EQ(limit->getString(), "12/74");
    EXPECT_TRUE(hud->getGunButton()->find("/limit")->isVisible());
    EXPECT_EQ(hud->getGunButton()->getStrRes(), "img/weapon/bigIcon/weapon_icon_5101.png");
    // Without icon names only the numbers change.
    fire(B::UPDATEGUN, {37, 74});
    EXPECT_EQ(limit->getString(), "37/74");
    // A magazine size of -1 means no limit: the limit label hides and the other one shows the
    // rounds alone, with the slash and its trailing space kept.
    fire(B::UPDATEGUN, {5, -1});
    EXPECT_FALSE(hud->getGunButton()->find("/limit")->isVisible());
    EXPECT_EQ(dynamic_cast<engine::Text*>(hud->getGunButton()->find("/nolimit/num"))->getString(), "5 / ");
}

TEST_F(HudButtonsTest, AToolAtItsLastUseTurnsGreyAndStaysUntouchable)
{
    addButtons();
    namespace B = MyEvent::GAME_SKILL_BT_EVENT;
    auto* tool = dynamic_cast<ToolSkillBtNode*>(hud->getSkillButton(3));
    ASSERT_NE(tool, nullptr);
    EXPECT_EQ(dynamic_cast<engine::Text*>(tool->getLayout()->getChildByName("num"))->getString(), "2");
    fire(B::DISABLE, {std::int64_t{13}, false, 0}); // the last use was cast
    EXPECT_TRUE(tool->isGray());
    EXPECT_EQ(tool->getState(), SkillBtNode::STATE::disable);
    EXPECT_FALSE(tool->getProgress2()->isVisible());
    // An ENABLE normally makes a button ready, but zero uses win over it. If they did not, the
    // finished cooldown would bring back a tool that has nothing left to cast.
    fire(B::ENABLE, {std::int64_t{13}, false, 0}); // cooled down with no use left
    EXPECT_EQ(tool->getState(), SkillBtNode::STATE::disable);
    engine::TouchInjector finger(1);
    finger.down(kTool);
    EXPECT_FALSE(hud->getButtonTouch());
    finger.up(kTool);

    // A hero without a tool still gets a grey tool button, with no icon.
    ToolSkillBtNode none(HudButtonContext{&events}, std::nullopt, std::nullopt, false);
    // Built without an object id or icon and outside the HUD, so the grey and disabled state must
    // come from the button's own handling of a count of zero.
    none.setNum(0);
    EXPECT_TRUE(none.getStrRes().empty());
    EXPECT_TRUE(none.isGray());
    EXPECT_EQ(none.getState(), SkillBtNode::STATE::disable);
}

TEST_F(HudButtonsTest, ABarredHeroCastsNothingAndAMaskOrACancelEndsAHeldButton)
{
    addButtons();
    banned = true;
    engine::TouchInjector finger(1);
    finger.down(kOwnSkill);
    finger.up(kOwnSkill);
    // The press is still accepted and its preview closes as usual; only the cast is held back, and
    // the button stays ready because nothing was spent.
    EXPECT_EQ(count(A::ENDPREVIEW), 1);
    EXPECT_EQ(count(A::PERFORM), 0);
    EXPECT_EQ(hud->getSkillButton(1)->getState(), SkillBtNode::STATE::ready);
    banned = false;

    // The touch mask goes up while a button is held: cancelled, no cast during the gate change.
    fired.clear();
    finger.down(kOwnSkill);
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_MASK);
    finger.up(kOwnSkill);
    // Comparing the whole list also proves that lifting the finger after the mask adds nothing,
    // neither a PERFORM nor a second ENDPREVIEW.
    EXPECT_EQ(ids(), (std::vector<std::string>{std::string(A::BEGINPREVIEW), std::string(A::ENDPREVIEW)}));
    EXPECT_FALSE(hud->getSkillButton(1)->isTouched());
    EXPECT_FALSE(hud->getSkillButton(1)->getLayout()->getChildByName("arrow")->isVisible());
    fire(MyEvent::GAME_CTL_TOUCH_MASK::TOUCH_NOT_MASK);

    // A cancelled touch ends the joystick (STOP) and the button it held.
    fired.clear();
    engine::TouchInjector steer(2);
    steer.down({200, 200});
    finger.down(kOwnSkill);
    // Each cancel must end only what its own finger held: one STOP from the joystick and one
    // ENDPREVIEW from the button, with no cast, since a cancel is not a release.
    steer.cancel({200, 200});
    finger.cancel(kOwnSkill);
    EXPECT_FALSE(hud->getJoystick()->isActive());
    EXPECT_FALSE(hud->getJoystickTouch());
    EXPECT_FALSE(hud->getButtonTouch());
    EXPECT_EQ(count(MyEvent::GAME_CTL_EVENT::STOP), 1);
    EXPECT_EQ(count(A::ENDPREVIEW), 1);
    EXPECT_EQ(count(A::PERFORM), 0);
}

TEST_F(HudButtonsTest, TheReplacePromptSwapsInTheNewestWaitingDrop)
{
    addButtons();
    SkillBtNode* picked = hud->getSkillButton(2);
    engine::Node* prompt = picked->getLayout()->getChildByName("bt");
    Drop first("img/skill/active/active_10103.png");
    Drop second("img/skill/active/active_10104.png");
    EXPECT_FALSE(prompt->isVisible());
    // The cast stores the address as the interface type, the same type in which the argument is
    // read back below. An argument of type Drop* would not be that type.
    fire(A::REPLACE_SHOW, {static_cast<IPickSkillInfo*>(&first)});
    fire(A::REPLACE_SHOW, {static_cast<IPickSkillInfo*>(&second)});
    EXPECT_TRUE(prompt->isVisible());
    // Two drops wait, and the one shown last is the one a click would take. Removing it makes the
    // first the newest again, so the prompt stays up and the click must swap in the first.
    fire(A::REPLACE_HIDE, {static_cast<IPickSkillInfo*>(&second)}); // left the second before clicking
    EXPECT_TRUE(prompt->isVisible());
    picked->onReplaceClick();
    const Fired* swap = last(A::REPLACE_SKILL);
    ASSERT_NE(swap, nullptr);
    EXPECT_EQ(swap->args.get<IPickSkillInfo*>(0), &first);
    EXPECT_EQ(hud->getPickState(), 1) << "the card shows the swapped-in skill";
    fire(A::REPLACE_HIDE, {static_cast<IPickSkillInfo*>(&first)});
    EXPECT_FALSE(prompt->isVisible());
    // The earlier swap is still on record and would hide whether this click fires anything.
    fired.clear();
    picked->onReplaceClick(); // nothing waits
    EXPECT_TRUE(fired.empty());
}

} // namespace

namespace {

// The whole HUD in a battle: buttons with a cooldown, the tool's uses, the gun's ammunition,
// lasting and timed buff icons, life and counters.
TEST_F(HudButtonsTest, TheHudWithButtonsAndBuffsAsAPlayerSeesIt)
{
    namespace B = MyEvent::GAME_SKILL_BT_EVENT;
    namespace S = MyEvent::GAME_BUFF_EVENT::STATIC;
    namespace D = MyEvent::GAME_BUFF_EVENT::DYNAMIC;
    addButtons();
    fire(B::DISABLE, {std::int64_t{12}, false, -1});
    // 40 % done is 144 degrees of the circle. Swept clockwise from the top, that passes the right
    // side at 90 degrees but leaves the left side covered, which is what the two pixel checks on
    // this button look for.
    fire(B::PROGRESS, {std::int64_t{12}, 40.0, false, std::int64_t{6}});
    fire(B::UPDATEGUN, {12, 74});
    fire(MyEvent::GAME_BLOOD_EVENT::HERO, {75.0, 750.0, 1000.0});
    fire(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_MONSTOR_NUM, {4, 20});
    fire(MyEvent::GAME_CTL_INFO_EVENT::UPDATE_STAGE_NUM, {1, 3});
    const char* lasting[] = {"passive_21001", "passive_21002", "passive_21003"};
    for (std::int64_t i = 0; i < 3; ++i) {
        // No fly-in and no start point, so the icons stand in their slots at once and the picture
        // does not depend on how far a flight has come.
        fire(S::ADDICON, {100 + i, std::string(lasting[i]), std::string("d"), EventValue(), false, EventValue()});
    }
    fire(D::ADDICON, {std::int64_t{200}, std::string("passive_20001"), std::string("d"), EventValue(), false, EventValue()});
    fire(D::ADDICON, {std::int64_t{201}, std::string("passive_20002"), std::string("d"), EventValue(), false, EventValue()});
    // Only the first timed buff gets a remaining value, 30, and is therefore 70 % covered. The
    // second gets none and must show its icon clear, giving the picture one of each.
    fire(D::UPDATEICON, {std::int64_t{200}, 30.0});
    engine::TouchInjector finger(1);
    // The finger stays down until after the render; lifting it earlier would hide the arrow and
    // cast the skill.
    finger.down(kOwnSkill + engine::Vec2{20, 20}); // aiming up-right: the arrow shows
    harness.runFrames(10);
    frame.render(*scene, "battle_hud_buttons");
    finger.up(kOwnSkill + engine::Vec2{20, 20});

    // The colour tests are wide bands per channel instead of exact values, so blending and
    // smoothing at an edge do not upset them, yet the bands tell icon, mask and ring apart.
    auto cyan = [](const render_test::Pixel& p) { return p.b > 180 && p.g > 140 && p.r < 140; };
    auto dark = [](const render_test::Pixel& p) { return p.r < 90 && p.g < 90 && p.b < 110; };
    auto purple = [](const render_test::Pixel& p) { return p.r > 120 && p.b > 150 && p.g < 140; };
    auto green = [](const render_test::Pixel& p) { return p.g > 150 && p.r < 150 && p.b < 160; };
    EXPECT_TRUE(purple(frame.at(kOwnSkill.x, kOwnSkill.y - 28))) << "the own skill's icon, below its glyph";
    EXPECT_TRUE(cyan(frame.at(kPickedSkill.x + 44, kPickedSkill.y))) << "the picked skill's cooldown ring, right side done";
    EXPECT_TRUE(dark(frame.at(kPickedSkill.x - 20, kPickedSkill.y + 10))) << "its remaining part under the mask";
    EXPECT_TRUE(green(frame.at(134, 625))) << "a lasting buff icon in the first slot";
    EXPECT_TRUE(green(frame.at(234, 625))) << "the third";
    EXPECT_FALSE(green(frame.at(300, 625))) << "no fourth";
    EXPECT_TRUE(dark(frame.at(40, 494))) << "the first timed buff, mostly covered (30 % left)";
    EXPECT_TRUE(green(frame.at(112, 494))) << "the second, uncovered";
    auto black = [](const render_test::Pixel& p) { return p.r < 20 && p.g < 20 && p.b < 20; };
    EXPECT_FALSE(black(frame.at(20, 570))) << "the stars sit on the head panel";
    // The point is 45 right and 45 up, about 63.6 from the centre and so just beyond the 60 within
    // which the gun takes a touch. A picture that was not cut to the round shape would colour this
    // corner.
    EXPECT_TRUE(black(frame.at(kGun.x + 45, kGun.y + 45))) << "the weapon picture stays inside its round button";
    // The gun and its swap label show guns, not names: dark metal across both cards.
    EXPECT_TRUE(render_test::near(frame.at(1150, 149), 60, 73, 87, 20)) << "the pistol of the gun button";
    EXPECT_TRUE(render_test::near(frame.at(1085, 179), 44, 57, 71, 20)) << "the rifle of the swap label";
}

} // namespace

/*
 * Feeds sign-in messages through the test connection and checks what the sign model makes of them.
 * The private info message sets the signed days and today's index and fires SIGN_RETURN, while the
 * configuration message fills the reward list and fires nothing. The fixture counts those events
 * in returns, so a test can tell a silent update from an announced one. Requests go the other way,
 * from the proxy to the list that sent() reads.
 */
#include "PlazaFixture.h"

#include "app/PlazaManager/SignMgr.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace plaza_test {
namespace {

// One count feeds both the id and the number field, and it may disagree with the length of the
// arrays, which is how the limits are tested.
json reward(int count, const json& ids, const json& nums)
{
    return {{"btgoodsidcount", count}, {"btgoodsnumcount", count}, {"ngoodsids", ids}, {"ngoodsnums", nums}};
}

class SignTest : public PlazaFixture {
protected:
    SignTest()
    {
        connect();
        world.eventMgr.registerEventByID(
            MyEvent::SIGN_EVENT::SIGN_RETURN, [this](const EventTarget&, const EventArgs&) { ++returns; },
            EventTarget(this));
    }
    // The handler captures this, so it has to be gone before the object is.
    ~SignTest() override { world.eventMgr.unregisterEventByID(MyEvent::SIGN_EVENT::SIGN_RETURN, EventTarget(this)); }

    SignModel& model() { return *plaza().getSignMgr()->getModel(); }
    int returns = 0;
};

TEST_F(SignTest, SignedDaysComeFromBitsAndTodayFromTheIndex)
{
    EXPECT_FALSE(model().isSigned()) << "before any private info";
    EXPECT_EQ(model().getSignedIndex(), 0);
    struct Case {
        int bits;
        int index;
        std::array<int, 7> states;
        bool signedToday;
    };
    // Bit n stands for day n + 1 and the index counts from 0: 5 is binary 101, so days 1 and 3 are
    // signed, and index 2 asks for bit 2, which is set.
    const Case cases[] = {
        {5, 2, {1, 0, 1, 0, 0, 0, 0}, true},
        {3, 2, {1, 1, 0, 0, 0, 0, 0}, false},
        {0xff, 6, {1, 1, 1, 1, 1, 1, 1}, true}, // bit 7 is no day
        {1, 7, {1, 0, 0, 0, 0, 0, 0}, false},   // a day past the week is never signed
    };
    int fired = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bits);
        receive("GS_SignPrivateInfo", {{"btsignstate", c.bits}, {"btcheckindex", c.index}});
        EXPECT_EQ(model().getSinedInfo(), c.states);
        EXPECT_EQ(model().getSignedIndex(), c.index + 1);
        EXPECT_EQ(model().isSigned(), c.signedToday);
        EXPECT_EQ(returns, ++fired) << "every private info fires, changed or not";
    }
}

TEST_F(SignTest, TheConfigurationReplacesTheDaysWithAtMostFourGoodsEach)
{
    json week = json::array();
    for (int day = 1; day <= 7; ++day) {
        week.push_back(reward(1, json::array({1, 0, 0, 0}), json::array({100 * day, 0, 0, 0})));
    }
    receive("GS_SignConfig", {{"btitemcount", 7}, {"reward", week}});
    ASSERT_EQ(model().getSignedRewardInfo().size(), 7U);
    // Day 7 sits at index 6 with 100 * 7 = 700; the count of 1 keeps the zero padding out.
    EXPECT_EQ(model().getSignedRewardInfo()[6].goodsIDList, (std::vector<SignModel::Goods>{{1, 700}}));

    // A count of 0 hides the four filled places, and a count of 9 is cut to the four that exist.
    receive("GS_SignConfig",
            {{"btitemcount", 2},
             {"reward", json::array({reward(0, json::array({5, 5, 5, 5}), json::array({1, 1, 1, 1})),
                                     reward(9, json::array({1, 2, 3, 4}), json::array({10, 20, 30, 40}))})}});
    ASSERT_EQ(model().getSignedRewardInfo().size(), 2U) << "a second configuration replaces the first";
    EXPECT_TRUE(model().getSignedRewardInfo()[0].goodsIDList.empty());
    EXPECT_EQ(model().getSignedRewardInfo()[1].goodsIDList,
              (std::vector<SignModel::Goods>{{1, 10}, {2, 20}, {3, 30}, {4, 40}}));

    // One day travels as a single record; a configuration without days changes nothing.
    receive("GS_SignConfig", {{"btitemcount", 1}, {"reward", json::array({reward(1, json::array({9, 0, 0, 0}),
                                                                                  json::array({2, 0, 0, 0}))})}});
    ASSERT_EQ(model().getSignedRewardInfo().size(), 1U);
    receive("GS_SignConfig", {{"btitemcount", 0}});
    EXPECT_EQ(model().getSignedRewardInfo().size(), 1U);
    EXPECT_EQ(returns, 0) << "the configuration fires nothing";
}

TEST_F(SignTest, EverySignSendsOneRequest)
{
    plaza().getSignMgr()->getProxy()->sign();
    plaza().getSignMgr()->getProxy()->sign();
    EXPECT_EQ(sent("GS_SignCheck").size(), 2U);
}

} // namespace
} // namespace plaza_test

/*
 * Guards the fixed table of event ids that code passes to EventMgr. Walking MyEvent::table()
 * checks the totals, the size of each group and that no id is used twice; other tests compare
 * single constants with their exact text. The last test fires one of the ids on a real bus.
 * Adding, removing or renaming an event means changing the figures here in step.
 */
#include "app/EventMgr/MyEvent.h"

#include "app/EventMgr/EventMgr.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

TEST(MyEvent, HasThirtyGroupsAndOneHundredFortyTwoDistinctIds)
{
    std::set<std::string_view> ids;
    std::vector<std::string_view> groups;
    for (const MyEvent::Entry& entry : MyEvent::table()) {
        // The second part of insert's result is false when the id is already in the set, so two
        // events that would reach each other's listeners are reported by name.
        EXPECT_TRUE(ids.insert(entry.id).second) << "shared id " << entry.id;
        // A group is noted only when it differs from the entry before it. A group split over two
        // places in the table would thus be noted twice, and the vector would hold more names than
        // the set built from it below. Both being 30 shows that each group is one unbroken run.
        if (groups.empty() || groups.back() != entry.group) {
            groups.push_back(entry.group);
        }
    }
    EXPECT_EQ(MyEvent::table().size(), 142u);
    EXPECT_EQ(ids.size(), 142u);
    EXPECT_EQ(groups.size(), 30u);
    EXPECT_EQ(std::set<std::string_view>(groups.begin(), groups.end()).size(), 30u);
}

TEST(MyEvent, GroupSizesAndSubGroups)
{
    std::map<std::string_view, int> sizes;
    std::map<std::string_view, std::set<std::string_view>> subGroups;
    for (const MyEvent::Entry& entry : MyEvent::table()) {
        ++sizes[entry.group];
        // Entries directly under a group have an empty subGroup and are left out, so the map holds
        // only groups that are divided further.
        if (!entry.subGroup.empty()) {
            subGroups[entry.group].insert(entry.subGroup);
        }
    }
    // These sizes add up to the 142 entries required above, so a change in one group has to be
    // made in both places.
    const std::map<std::string_view, int> expected{
        {"GAME_ROLE_NT_EVENT", 3}, {"GAME_STAR_EVENT", 13}, {"GAME_PICK_SKILL_INFO", 2}, {"GAME_CTL_INFO_EVENT", 2},
        {"GAME_CTL_TOUCH_MASK", 2}, {"GAME_MONSTOR_EVENT", 2}, {"GAME_BULLET_EVENT", 3}, {"GAME_CTL_EVENT", 4},
        {"GAME_SKILL_BT_EVENT", 7}, {"GAME_BOSS_COMMING", 1}, {"GAME_BLOOD_EVENT", 4}, {"GAME_TIP_EVENT", 4},
        {"GAME_MOVE_CAMERA", 1}, {"GAME_BUFF_EVENT", 7}, {"GAME_SKILL_EVENT", 12}, {"GAME_DOOR_EVENT", 2},
        {"GAME_DROP_EVENT", 2}, {"GAME_STAGE", 4}, {"SCENE", 3}, {"HALL_EQUIP_EVENT", 13},
        {"HALL_REFRESH_ROLE_INFO", 1}, {"HALL_EMAIL_EVENT", 3}, {"SIGN_EVENT", 1}, {"GETPOWER_EVENT", 1},
        {"STAGER_EVENT", 2}, {"LOGIN_EVENT", 1}, {"GAME_SETTLE", 1}, {"HALL_TRANS", 5}, {"GAME_TRANS", 5},
        {"NOVICE_GUIDE", 31}};
    EXPECT_EQ(sizes, expected);
    // This has to come before the lookups below, because operator[] adds an empty set for a key
    // that is not there.
    EXPECT_EQ(subGroups.size(), 2u);
    EXPECT_EQ(subGroups["GAME_BUFF_EVENT"], (std::set<std::string_view>{"DYNAMIC", "STATIC"}));
    EXPECT_EQ(subGroups["GAME_SKILL_EVENT"], (std::set<std::string_view>{"ACTIVE", "PASSIVE", "SUMMON"}));
}

TEST(MyEvent, IdsThatBreakThePatternStayExact)
{
    // The id cannot be worked out from the group and key: this one has a dot after EVENT, while
    // the next has an underscore and lacks the final _WAVE. Spelling differences between a
    // constant and its text are part of the expected values, so tidying one side alone breaks the
    // match.
    EXPECT_EQ(MyEvent::GAME_STAR_EVENT::ADD_RULE_MONSTOR_NUM, "EVENT.GAME_STAR_EVENT_ADD_RULE_MONSTOR_NUM");
    EXPECT_EQ(MyEvent::GAME_STAR_EVENT::ADD_RULE_MONSTOR_WAVE, "EVENT_GAME_STAR_EVENT_ADD_RULE_MONSTOR");
    EXPECT_EQ(MyEvent::GAME_SKILL_BT_EVENT::ADDSKILL, "GAME_SKILL_BT_EVENT_ADD");
    EXPECT_EQ(MyEvent::GAME_TIP_EVENT::RECYLE, "GAME_TIP_EVENT_RECYCLE");
    EXPECT_EQ(MyEvent::GAME_BUFF_EVENT::STATIC::UPDATEICONINFO, "GAME_BUFF_EVENT_STATIC_UPDATEICONINFO");
    EXPECT_EQ(MyEvent::GAME_SKILL_EVENT::ACTIVE::BEGINPREVIEW, "GAME_SKILL_EVENT_BEGINPREVIEW");
    EXPECT_EQ(MyEvent::GAME_SKILL_EVENT::SUMMON::ADD_OBJ, "GAME_SKILL_EVENT_SUMMON_ADD_OBJ");
    EXPECT_EQ(MyEvent::GAME_STAGE::FINISH_WAVE_INDEX, "ENTER_GAME_STAGE_FINISH_WAVE_INDEX");
    EXPECT_EQ(MyEvent::SCENE::GOTO_PLAZA, "EVENT.SCENE_GOTO_PLAZA");
    EXPECT_EQ(MyEvent::SIGN_EVENT::SIGN_RETURN, "EVENT_SIGN_SUCCESS_UPDATE_CELL");
    EXPECT_EQ(MyEvent::STAGER_EVENT::OPRN_BOX, "EVENT_PLAZA_STARTGAME_OPEN_BOX");
    EXPECT_EQ(MyEvent::GAME_BOSS_COMMING::BOSS_COMMING, "GAME_BOSS_COMMING");
    EXPECT_EQ(MyEvent::NOVICE_GUIDE::GET_EQUIP_UIPOS, "EVENT_NOVICE_GUIDE_ET_EQUIP_UIPOS");
    EXPECT_EQ(MyEvent::NOVICE_GUIDE::CLOSE_GUIDE, "EVENT_NOVICE_GUIDE_CLOSE");
    EXPECT_EQ(MyEvent::NOVICE_GUIDE::DROP_SKILL, "EVENT_NOVICE_GUIDE_GROP_SKILL");
}

TEST(MyEvent, LobbyEquipmentIdsEqualTheirKeys)
{
    int count = 0;
    for (const MyEvent::Entry& entry : MyEvent::table()) {
        if (entry.group == "HALL_EQUIP_EVENT") {
            // In this group the id is the bare key with no group name in front, so a key reused as
            // an id elsewhere would collide; the check for distinct ids covers that.
            EXPECT_EQ(entry.id, entry.key);
            ++count;
        }
    }
    // Without this count the test would pass with nothing compared if the group's name changed.
    EXPECT_EQ(count, 13);
}

TEST(MyEvent, TheSceneLoadedIdWithoutListenersHasNoEffect)
{
    EventMgr bus;
    bus.fireAllEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::SCENE_LOAD);
    EXPECT_TRUE(bus.fireEventByIDWithoutTarget(MyEvent::NOVICE_GUIDE::SCENE_LOAD).empty());
    // Still nullopt after both fires, so firing an unknown id does not create a list for it.
    EXPECT_EQ(bus.listenerCount(MyEvent::NOVICE_GUIDE::SCENE_LOAD), std::nullopt);
}

} // namespace

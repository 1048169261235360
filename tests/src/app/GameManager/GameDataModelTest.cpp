/*
 * Feeds enter-stage replies to GameDataModel and checks what it makes of them: the fields it
 * keeps, and the wave caches it builds in a MonstorCacheProxy. Most replies pass through the
 * message facade first, so the model reads them in their decoded form. genRoleData is a separate
 * step that derives the hero's record from the stored fields. The last tests fill the same kind of
 * proxy through MonstorWaveTmpUtil, which works from the configuration tables without a reply.
 */
#include "BattleTestSupport.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameDataModel.h"
#include "app/NetMgr/shareDefine.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <gtest/gtest.h>

namespace battle_test {
namespace {

namespace P = DEFINE::battle_prop;
using Model = GameDataModel;

// The tables are built on the first call and shared by the tests from then on. The models keep a
// pointer to them, which stays valid because the object is static, and const keeps one test from
// changing them for the next.
const ConfigMgr& shippedConfig()
{
    static const ConfigMgr config;
    return config;
}

class GameDataModelTest : public ::testing::Test {
protected:
    // The generator is shared by the whole process. Numbers left queued by one test would be drawn
    // by the next, so the queue is emptied before and after each test of this fixture.
    GameDataModelTest() { engine::Random::getInstance().clearQueued(); }
    ~GameDataModelTest() override { engine::Random::getInstance().clearQueued(); }

    // The reply as it arrives: encoded and decoded by a facade of the whole catalogue.
    json decoded(const json& values)
    {
        // Decoding gives the field names in lower case, so uPickItemArrCount comes back as
        // upickitemarrcount. Tests that edit a decoded reply must use that form.
        std::vector<std::uint8_t> bytes;
        // EXPECT is used throughout this helper because gtest's ASSERT macros return without a
        // value and so do not compile in a function that returns json.
        EXPECT_TRUE(facade->encode("GS_ACK_S2C_ENTER_STAGE", values, [&](const std::uint8_t* buffer, std::size_t length) {
            bytes.assign(buffer, buffer + length);
        }));
        json data;
        const auto ids = facade->getHeadCmd(bytes.data(), bytes.size());
        EXPECT_TRUE(ids.has_value());
        EXPECT_TRUE(facade->unEncode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size(),
                                     [&](const json& message) { data = message.at("data"); }));
        return data;
    }

    // Takes the waves out of the proxy in the order they were built. The proxy is empty
    // afterwards, so a test keeps the result instead of calling this twice.
    std::vector<MonstorWaveCache> popAll()
    {
        std::vector<MonstorWaveCache> waves;
        while (auto wave = caches.getNextWaveData()) {
            waves.push_back(std::move(*wave));
        }
        return waves;
    }

    // Members are constructed in this order and destroyed in reverse: the capture comes first so
    // that it is in place before the others, and the model comes last because it is given the
    // address of caches.
    engine::LogCapture log;
    std::unique_ptr<ProtoMsgUtil> facade = serverFacade();
    MonstorCacheProxy caches;
    Model model{&shippedConfig(), &caches};
};

TEST_F(GameDataModelTest, BeforeTheFirstReplyTheModelHoldsItsEmptyValues)
{
    EXPECT_EQ(model.getMainID(), 0);
    EXPECT_EQ(model.getSubID(), 0);
    EXPECT_EQ(model.getNextSubID(), 0);
    EXPECT_EQ(model.getSpecialSubID(), 0);
    EXPECT_EQ(model.getCurIndex(), 0);
    // There are three star rules even before a reply, each -1 for unset, so a reader can index
    // them at once.
    EXPECT_EQ(model.getStarRules(), (std::vector<std::int64_t>{-1, -1, -1}));
    EXPECT_EQ(model.getHeroID(), -1);
    EXPECT_EQ(model.getMainWeapon(), (Model::Weapon{-1, -1}));
    EXPECT_EQ(model.getSubWeapon(), (Model::Weapon{-1, -1}));
    EXPECT_TRUE(model.getEquipList().empty());
    EXPECT_TRUE(model.getPickData().empty());
    EXPECT_FALSE(model.getRoleData().has_value());
}

TEST_F(GameDataModelTest, AReplyOfManyFillsEveryField)
{
    ASSERT_TRUE(model.genData(decoded(manyReply())));

    EXPECT_EQ(model.getMainID(), 2);
    EXPECT_EQ(model.getSubID(), 20102);
    EXPECT_EQ(model.getNextSubID(), 20103);
    EXPECT_EQ(model.getSpecialSubID(), 20199);
    EXPECT_EQ(model.getCurIndex(), 2);
    EXPECT_EQ(model.getStageType(), 0);
    EXPECT_EQ(model.getStageFlag(), 0);
    // 4000000000 is above the signed 32-bit maximum of 2147483647; read as a signed 32-bit number
    // it would come out as -294967296. The cri value below checks the same for a monster.
    EXPECT_EQ(model.getCurGateToken(), 4000000000LL);
    EXPECT_EQ(model.getStarRules(), (std::vector<std::int64_t>{11, 12, 13}));
    EXPECT_EQ(model.getHeroID(), 3);
    EXPECT_EQ(model.getMainWeapon(), (Model::Weapon{1001, 4}));
    EXPECT_EQ(model.getSubWeapon(), (Model::Weapon{2001, 2}));
    EXPECT_EQ(model.getWarProp(), (Model::PickItem{3001, 2}));
    EXPECT_EQ(model.getEquipList(),
              (std::vector<Model::Equip>{{41, 1, 2}, {42, 3, 4}, {43, 5, 6}, {44, 7, 8}}));
    EXPECT_EQ(model.getPickData(), (std::vector<Model::PickItem>{{1, 10}, {2, 20}, {3, 30}}));

    ASSERT_EQ(model.getMonsterList().size(), 2u);
    const Model::MonsterCfg& m = model.getMonsterList()[1];
    EXPECT_EQ(m.id, 501);
    EXPECT_EQ(m.maxHP, 2000);
    EXPECT_EQ(m.cri, 4000000000LL);
    EXPECT_EQ(m.chr, 7);
    EXPECT_EQ(m.adr, 9);

    // The decoded wave array holds 32 records even when fewer are used, as the refusal of a count
    // of 33 further down shows. The count in the reply decides how many are kept.
    EXPECT_EQ(model.getWaveNums(), 2);
    const Model::WaveCfg& w = model.getWaveList()[0];
    EXPECT_EQ(w.waveID, 2010201);
    EXPECT_EQ(w.fixHP, 100);
    EXPECT_EQ(w.fixDamage, 110);
    EXPECT_EQ(w.fixDef, 120);
    EXPECT_EQ(w.clearMonster, 1);
    EXPECT_EQ(w.finishType, 1);
    EXPECT_EQ(w.finishArg, 3);
    ASSERT_EQ(w.flush.size(), 3u);
    EXPECT_EQ(w.flush[1].groupIndex, 1);
    EXPECT_EQ(w.flush[1].monsterIndex, 0);
    EXPECT_EQ(w.flush[1].radios, 120);
    // The distance is signed, and a negative one has to survive decoding.
    EXPECT_EQ(w.flush[2].radios, -30);
    ASSERT_EQ(w.drops.size(), 2u);
    EXPECT_EQ(w.drops[1].id, 9);
    EXPECT_EQ(model.getWaveList()[1].flush.size(), 1u);
    EXPECT_TRUE(model.getWaveList()[1].drops.empty());
    EXPECT_EQ(model.getGroupList(), (std::vector<std::int64_t>{1500, 2500}));
    ASSERT_EQ(model.getMonsterDropList().size(), 2u);
    // This index is a position in the wave's flush list, not in the list of monster types; the
    // next test finds the drop on the third entry.
    EXPECT_EQ(model.getMonsterDropList()[0].monsterIndex, 2);
    EXPECT_EQ(model.getMonsterDropList()[1].item.id, 3002);
    EXPECT_TRUE(log.errors().empty());
}

TEST_F(GameDataModelTest, TheReplyBuildsTheWaveCachesOfTheGate)
{
    // Born points of the first wave are 2 and 4: its two fixed monsters draw 4, then 2.
    engine::Random::getInstance().queueInt(1);
    // The queued numbers are positions, counted from 0, in the points {2, 4}: 1 picks 4 and 0
    // picks 2. The ring monster between the two must draw nothing from the queue, or it would take
    // the 0 meant for the third entry.
    engine::Random::getInstance().queueInt(0);
    ASSERT_TRUE(model.genData(decoded(manyReply())));
    const std::vector<MonstorWaveCache> waves = popAll();
    ASSERT_EQ(waves.size(), 2u);

    const MonstorWaveCache& first = waves[0];
    EXPECT_EQ(first.getID(), 2010201);
    EXPECT_EQ(first.getWaveIndex(), 0);
    EXPECT_EQ(first.getClearFlag(), 1);
    EXPECT_EQ(first.getWaveRule(), (MonstorWaveCache::WaveRule{1, 3}));
    // The next id is the id of the wave that follows in the reply; the last wave gets 0.
    EXPECT_EQ(first.getNextWaveID(), 2010101);
    EXPECT_EQ(first.getDropList(), (std::vector<DropEntry>{{3, 3001, 2, DropEntry::kProducerWave, 2010201},
                                                           {1, 9, 1, DropEntry::kProducerWave, 2010201}}));
    // Group 0 holds the first and third entries (born at points), group 1 the second (a ring).
    ASSERT_EQ(first.getFixMonstorCacheData().size(), 1u);
    const MonstorGroupCache& fixed = first.getFixMonstorCacheData()[0];
    EXPECT_EQ(fixed.getDelay(), 1500);
    ASSERT_EQ(fixed.getMonstorList().size(), 2u);
    const MonstorCacheData& entry0 = fixed.getMonstorList()[0];
    // The id is wave * 100 + position in the flush list, counted across groups. The entries of
    // wave 0 are 0, 1 and 2, so the second monster of this group has id 2, not 1.
    EXPECT_EQ(entry0.getDBID(), 0);
    EXPECT_EQ(entry0.getMonstorID(), 501);
    EXPECT_EQ(entry0.getBornPos(), 4);
    EXPECT_EQ(entry0.getState(), 1);
    EXPECT_TRUE(entry0.getDropIDList().empty());
    const MonstorCacheData::Attributes expected = {
        {P::ATTRTYPE_BATTLE_HP, 2000}, {P::ATTRTYPE_BATTLE_DEF, 20},   {P::ATTRTYPE_BATTLE_SPD, 150},
        {P::ATTRTYPE_BATTLE_CDMG, 30}, {P::ATTRTYPE_BATTLE_ADMG, 31},  {P::ATTRTYPE_BATTLE_RDMG, 32},
        {P::ATTRTYPE_BATTLE_EVA, 5},   {P::ATTRTYPE_BATTLE_CRI, 4000000000LL}, {P::ATTRTYPE_BATTLE_CHD, 150},
        {P::ATTRTYPE_BATTLE_CDR, 7},   {P::ATTRTYPE_BATTLE_RDR, 8},    {P::ATTRTYPE_BATTLE_ADR, 9}};
    // Whole maps are compared, so a missing or extra attribute fails too. With the wave's fixHP at
    // 100, HP stays at the type's 2000.
    EXPECT_EQ(entry0.getAttribute(), expected);
    const MonstorCacheData& entry2 = fixed.getMonstorList()[1];
    EXPECT_EQ(entry2.getDBID(), 2);
    EXPECT_EQ(entry2.getMonstorID(), 500);
    EXPECT_EQ(entry2.getBornPos(), 2);
    // The drop carries the id of the wave, and the producer kind tells it apart from the wave's
    // own drops.
    EXPECT_EQ(entry2.getDropIDList(),
              (std::vector<DropEntry>{{2, 77, 1, DropEntry::kProducerMonstor, 2010201}}));
    // The sign of the distance sorts the entries: 120 puts the second in a random group, while the
    // third, at -30, is born at a point.
    ASSERT_EQ(first.getRandomGroupCacheData().size(), 1u);
    const MonstorGroupCache& ring = first.getRandomGroupCacheData()[0];
    EXPECT_EQ(ring.getRandomDis(), 120);
    EXPECT_EQ(ring.getDelay(), 2500);
    ASSERT_EQ(ring.getMonstorList().size(), 1u);
    EXPECT_EQ(ring.getMonstorList()[0].getDBID(), 1);
    // A ring monster has no born point, which reads as -1; the distance is kept on its group.
    EXPECT_EQ(ring.getMonstorList()[0].getBornPos(), -1);
    EXPECT_EQ(ring.getMonstorList()[0].getAttribute().at(P::ATTRTYPE_BATTLE_HP), 1000);

    const MonstorWaveCache& second = waves[1];
    EXPECT_EQ(second.getWaveIndex(), 1);
    EXPECT_EQ(second.getNextWaveID(), 0);
    EXPECT_EQ(second.getWaveRule(), (MonstorWaveCache::WaveRule{2, 5000}));
    ASSERT_EQ(second.getFixMonstorCacheData().size(), 1u);
    const MonstorCacheData& only = second.getFixMonstorCacheData()[0].getMonstorList().at(0);
    // Wave 1, entry 0: 1 * 100 + 0 = 100.
    EXPECT_EQ(only.getDBID(), 100);
    EXPECT_EQ(only.getBornPos(), 6);
    EXPECT_EQ(only.getDropIDList(), (std::vector<DropEntry>{{3, 3002, 4, DropEntry::kProducerMonstor, 2010101}}));
    // Group delays come from one list for the whole reply. Index 1 is 2500 here as it was for the
    // ring of the first wave.
    EXPECT_EQ(second.getFixMonstorCacheData()[0].getDelay(), 2500);
    // Both queued draws were used up, so neither born point above came from an unscripted number.
    EXPECT_EQ(engine::Random::getInstance().queuedCount(), 0u);
}

TEST_F(GameDataModelTest, AReplyOfOneEachReadsItsBareRecords)
{
    // A wave that the tables give no born points: its monster is born at no point.
    const json wave = {{"uWaveID", 9999999}, {"uNumMonster", 1}, {"uMonsterFlushCfgs", {flush(0, 0, 0)}},
                       {"uNumDroup", 1}, {"uDropInfos", {{{"uType", 3}, {"uID", 3001}, {"uNum", 1}}}}};
    // The value of pickItemArr is one object and not an array: nlohmann::json turns a braced list
    // of pairs that each start with a string into an object. The model has to accept such a bare
    // record as a list of one.
    ASSERT_TRUE(model.genData(decoded(enterReply(
        {{"uNumMonster", 1}, {"nMonsterArr", {monsterType(700, 10)}}, {"uNumWave", 1}, {"nWaveArr", {wave}},
         {"uNumGroup", 1}, {"nGroupArr", {{{"uDelay", 400}}}}, {"uNumMonsterDrop", 1},
         {"nMonsterDropArr", {{{"uWaveIndex", 0}, {"uMonsterIndex", 0}, {"uType", 1}, {"uID", 5}, {"uNum", 1}}}},
         {"uPickItemArrCount", 1}, {"pickItemArr", {{"nID", 3001}, {"nNum", 4}}}}))));

    EXPECT_EQ(model.getPickData(), (std::vector<Model::PickItem>{{3001, 4}}));
    ASSERT_EQ(model.getMonsterList().size(), 1u);
    EXPECT_EQ(model.getMonsterList()[0].id, 700);
    EXPECT_EQ(model.getWaveNums(), 1);
    EXPECT_EQ(model.getGroupList(), std::vector<std::int64_t>{400});
    const std::vector<MonstorWaveCache> waves = popAll();
    ASSERT_EQ(waves.size(), 1u);
    const MonstorCacheData& entry = waves[0].getFixMonstorCacheData().at(0).getMonstorList().at(0);
    // The distance is 0, so the monster belongs to a fixed group, and lacking a point does not
    // make the model refuse the reply.
    EXPECT_EQ(entry.getBornPos(), -1);
    EXPECT_EQ(entry.getMonstorID(), 700);
    EXPECT_EQ(entry.getDropIDList(), (std::vector<DropEntry>{{1, 5, 1, DropEntry::kProducerMonstor, 9999999}}));
    EXPECT_EQ(waves[0].getFixMonstorCacheData()[0].getDelay(), 400);
    EXPECT_EQ(waves[0].getNextWaveID(), 0);
}

TEST_F(GameDataModelTest, NoPickedItemsGiveAnEmptyPickList)
{
    // The first reply leaves three picked items and two waves behind, so the empty results below
    // show that the second replaced them and did not add to them.
    ASSERT_TRUE(model.genData(decoded(manyReply())));
    ASSERT_TRUE(model.genData(decoded(enterReply({{"uPickItemArrCount", 0}}))));
    EXPECT_TRUE(model.getPickData().empty());
    EXPECT_EQ(model.getWaveNums(), 0);
}

TEST_F(GameDataModelTest, TheHerosRecordTakesTheLoadout)
{
    struct Case {
        const char* label;
        json values;
        std::optional<Model::PickItem> tool;
        Model::Weapon second; // the reply's main weapon
        Model::Weapon held;   // the reply's sub weapon
    };
    // The loadout depends on the stage type. In a normal stage the tool is the reply's war prop,
    // or none when its id is 0. In stage types 1 and 2 the tool is 3000 with count 3 and weapon
    // 5101 replaces the reply's main weapon, whatever the reply holds; the sub weapon is kept.
    const std::vector<Case> cases = {
        {"a normal stage", json::object(), Model::PickItem{3001, 2}, {1001, 4}, {2001, 2}},
        {"no war prop", {{"nWarPropID", 0}, {"nWarPropNum", 0}}, std::nullopt, {1001, 4}, {2001, 2}},
        {"guide stage 1", {{"nStageType", 1}, {"nWarPropID", 0}}, Model::PickItem{3000, 3}, {5101, 1}, {2001, 2}},
        {"guide stage 2", {{"nStageType", 2}}, Model::PickItem{3000, 3}, {5101, 1}, {2001, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(model.genData(decoded(enterReply(c.values))));
        // The record is derived from the fields of the last reply, so this has to follow genData.
        model.genRoleData();
        ASSERT_TRUE(model.getRoleData().has_value());
        const Model::RoleSvrRecord& role = *model.getRoleData();
        EXPECT_EQ(role.heroID, 3);
        EXPECT_EQ(role.tool, c.tool);
        // The two weapons change places: the reply's main weapon lands in subWeapon and its sub
        // weapon in defaultWeapon.
        EXPECT_EQ(role.subWeapon, c.second);
        EXPECT_EQ(role.defaultWeapon, c.held);
        EXPECT_EQ(role.equips, (std::vector<Model::Equip>{{41, 1, 2}, {42, 3, 4}, {43, 5, 6}, {44, 7, 8}}));
    }
}

TEST_F(GameDataModelTest, AMalformedReplyIsLoggedAndChangesNothing)
{
    // A good reply and a hero's record come first, so there is a known state for each refused
    // reply to leave alone.
    ASSERT_TRUE(model.genData(decoded(manyReply())));
    model.genRoleData();
    const std::int64_t waves = caches.getListCache().getLeftWaveNum();
    // The flush entry points at monster type 0, which does not exist when the reply counts no
    // types.
    const json oneWave = {{"uWaveID", 2010101}, {"uNumMonster", 1}, {"uMonsterFlushCfgs", {flush(0, 0, 0)}}};

    struct Case {
        const char* label;
        json reply;
        const char* fault;
    };
    // The bad replies made with enterReply name sub stage 1. If a field were stored before the
    // fault is found, getSubID would no longer give 20102.
    const std::vector<Case> cases = {
        {"a monster type that is not in the list",
         decoded(enterReply({{"nSubStageID", 1}, {"uNumMonster", 0}, {"uNumWave", 1}, {"nWaveArr", {oneWave}}})),
         "is not among the 0 monster types"},
        {"more waves than the list holds", decoded(enterReply({{"nSubStageID", 1}, {"uNumWave", 33}})),
         "counts 33 nwavearr but holds 32"},
        {"a monster drop of a wave that does not exist",
         decoded(enterReply({{"nSubStageID", 1}, {"uNumMonsterDrop", 1},
                             {"nMonsterDropArr", {{{"uWaveIndex", 3}, {"uMonsterIndex", 0}}}}})),
         "wave 3 is not among the 0 waves"},
        {"a picked-item count without items", [&] {
             json r = decoded(enterReply({{"nSubStageID", 1}}));
             // The count is changed after decoding, which leaves it at 2 with no items behind it.
             r["upickitemarrcount"] = 2;
             return r;
         }(), "counts 2 pickitemarr but holds 0"},
        {"a field that is not a number", [&] {
             json r = decoded(enterReply({{"nSubStageID", 1}}));
             // The text "2" is not converted; a number is required.
             r["nmainstageid"] = "2";
             return r;
         }(), "has no number nmainstageid"},
        {"no record at all", json::array(), "has no number nmainstageid"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each row, so that the single error expected below belongs to this reply and
        // not to an earlier one.
        log.clear();
        EXPECT_FALSE(model.genData(c.reply));
        EXPECT_EQ(log.errors().size(), 1u);
        EXPECT_TRUE(log.contains("GameDataModel:genData refused")) << c.label;
        EXPECT_TRUE(log.contains(c.fault)) << c.label;
        EXPECT_EQ(model.getSubID(), 20102);
        EXPECT_EQ(model.getWaveNums(), 2);
        EXPECT_EQ(model.getPickData().size(), 3u);
        EXPECT_EQ(model.getRoleData()->heroID, 3);
        // The wave list is neither emptied nor added to, so the caches are touched only once the
        // whole reply has been accepted.
        EXPECT_EQ(caches.getListCache().getLeftWaveNum(), waves);
    }
}

TEST_F(GameDataModelTest, OfflineTheReplyBuildsNoWaveCaches)
{
    StartupConfig offline;
    offline.OFFLINE_GAME = 1;
    // The setting has to be in force before genData, since that call is the one that builds the
    // caches. The model's own fields are filled offline just the same.
    ScopedStartupConfig scoped(offline);
    ASSERT_TRUE(model.genData(decoded(manyReply())));
    EXPECT_EQ(model.getWaveNums(), 2);
    EXPECT_TRUE(caches.getListCache().isEmpty());
}

} // namespace
} // namespace battle_test

#include "app/GameManager/GameCacheData/Tmp/MonstorWaveTmpUtil.h"

namespace battle_test {
namespace {

TEST(MonstorWaveTmpUtil, BuildsTheSubStagesWaveChainFromTheTables)
{
    MonstorCacheProxy proxy;
    MonstorWaveTmpUtil util(shippedConfig(), proxy, engine::Random::getInstance());
    // From the sub stage's id alone the tables give the first wave and the links to the rest.
    util.genMonstorWaveByStageID(10101);
    std::vector<std::int64_t> ids;
    std::vector<std::int64_t> next;
    while (auto wave = proxy.getNextWaveData()) {
        ids.push_back(wave->getID());
        next.push_back(wave->getNextWaveID());
        EXPECT_FALSE(wave->getFixMonstorCacheData().empty());
    }
    EXPECT_EQ(ids, (std::vector<std::int64_t>{1010101, 1010102, 1010103, 1010104}));
    // Each next id is the id of the wave popped after it, 1010101 to 1010102 and so on, and 0 ends
    // the chain.
    EXPECT_EQ(next, (std::vector<std::int64_t>{1010102, 1010103, 1010104, 0}));
}

TEST(MonstorWaveTmpUtil, AKillRewardOfCountOneDropsOnceInItsWave)
{
    // Wave 2010108: one group of two monsters and a sure kill reward of count 1.
    engine::LogCapture log;
    MonstorCacheProxy proxy;
    MonstorWaveTmpUtil util(shippedConfig(), proxy, engine::Random::getInstance());
    // Builds the one wave named here instead of a sub stage's chain.
    util.createCacheData(2010108);
    auto wave = proxy.getNextWaveData();
    ASSERT_TRUE(wave.has_value());
    ASSERT_EQ(wave->getFixMonstorCacheData().size(), 1u);
    const auto& members = wave->getFixMonstorCacheData()[0].getMonstorList();
    ASSERT_EQ(members.size(), 2u);
    // A count of 1 is for the group as a whole: the first monster carries the reward and the
    // second nothing. If it were given per monster, the wave would drop it twice.
    EXPECT_EQ(members[0].getDropIDList(), (std::vector<DropEntry>{{2, 20001}}));
    EXPECT_TRUE(members[1].getDropIDList().empty());

    const ConfigMgr& config = shippedConfig();
    const std::int64_t id = members[0].getMonstorID();
    // The expected values are read from the tables, so the test keeps working when the balance
    // figures change.
    const std::int64_t hp = *config.getServerInt("unit_monster", id, "hp");
    const std::int64_t fix = *config.getServerInt("stage_wave", 2010108, "hp_fix");
    // The wave's hp_fix is a percentage, applied in integers with the multiplication first: 155 at
    // 110 gives 17050 / 100 = 170. Dividing first would give 110 / 100 = 1 and lose the bonus.
    EXPECT_EQ(members[0].getAttribute().at(P::ATTRTYPE_BATTLE_HP), hp * fix / 100);
    // Speed is taken over unscaled.
    EXPECT_EQ(members[0].getAttribute().at(P::ATTRTYPE_BATTLE_SPD), *config.getServerInt("unit_monster", id, "spd"));
    // The map has as many entries as P::count, so an attribute left out by the tables' path would
    // be noticed.
    EXPECT_EQ(members[0].getAttribute().size(), static_cast<std::size_t>(P::count));
    EXPECT_TRUE(log.errors().empty());
}

} // namespace
} // namespace battle_test

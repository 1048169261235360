/*
 * Exercises the caches that hold a gate's monsters wave by wave, with no battle or server running.
 * A proxy builds one wave at a time between beginWave and endWave; the finished wave joins the
 * back of a first-in, first-out list, and getNextWaveData takes it from the front. A rule given,
 * or a wave ended, while no wave is open is logged and stores nothing.
 */
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "app/GameManager/GameCacheData/RoleCacheData.h"
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(MonstorListCache, IsFirstInFirstOutAndEmptyPopsGiveNothing)
{
    MonstorListCache list;
    EXPECT_FALSE(list.popWaveMonstor().has_value());
    EXPECT_EQ(list.getBegin(), list.getEnd());
    EXPECT_TRUE(list.isEmpty());

    for (int id : {11, 12, 13}) {
        list.pushWaveMonstor(MonstorWaveCache(id));
    }
    EXPECT_EQ(list.getLeftWaveNum(), 3);
    std::vector<std::int64_t> popped;
    // Four pops for three waves: the last one gives an empty optional, so popped still holds three
    // ids.
    for (int i = 0; i < 4; ++i) {
        if (auto wave = list.popWaveMonstor()) {
            popped.push_back(wave->getID());
        }
    }
    EXPECT_EQ(popped, (std::vector<std::int64_t>{11, 12, 13}));
    EXPECT_TRUE(list.isEmpty());
    // Popping moves the begin counter up to the end counter and resets neither, so an emptied list
    // stands at 3 and 3, not at 0 and 0.
    EXPECT_EQ(list.getBegin(), 3);
    EXPECT_EQ(list.getEnd(), 3);

    // One wave is left waiting so that clear has something to drop as well as counters to reset.
    list.pushWaveMonstor(MonstorWaveCache(14));
    list.clear();
    EXPECT_EQ(list.getBegin(), 0);
    EXPECT_EQ(list.getEnd(), 0);
    EXPECT_FALSE(list.popWaveMonstor().has_value());
}

TEST(MonstorCacheProxy, DatabaseIdsCarryWaveAndEntryPositions)
{
    // The id is wave * 100 + entry: 2 * 100 + 7 = 207. The entry must stay below 100, or two pairs
    // would share an id: wave 0 with entry 100 would equal wave 1 with entry 0.
    EXPECT_EQ(MonstorCacheProxy::encodeMonstorDBID(2, 7), 207);
    EXPECT_EQ(MonstorCacheProxy::encodeMonstorDBID(0, 0), 0);
    EXPECT_EQ(MonstorCacheProxy::encodeMonstorDBID(31, 63), 3163);
    EXPECT_EQ(MonstorCacheProxy::decodeMonstorDBID(207), (std::pair<std::int64_t, std::int64_t>{2, 7}));
    EXPECT_EQ(MonstorCacheProxy::decodeMonstorDBID(3163), (std::pair<std::int64_t, std::int64_t>{31, 63}));
}

TEST(MonstorCacheProxy, BuildsWavesInOrderWithTheirGroupsRulesAndDrops)
{
    MonstorCacheProxy proxy;
    const DropEntry waveDrop{3, 3001, 2, DropEntry::kProducerWave, 101};
    const DropEntry monsterDrop{1, 9, 1, DropEntry::kProducerMonstor, 101};

    // Everything up to endWave goes into this wave, and its next id is given only when it closes.
    proxy.beginWave(101, 0);
    proxy.addClearMonstor(1);
    proxy.addWaveRule(MonstorWaveCache::kRuleTime, 5000);
    proxy.addWaveDrops({waveDrop});
    MonstorCacheData first = proxy.createMonstor(0, 500, 6, std::vector<DropEntry>{monsterDrop}, 1, {{0, 120}});
    // No drop list is passed here; the monster must end up with an empty one.
    MonstorCacheData second = proxy.createMonstor(1, 501, -1, std::nullopt, 1, {});
    proxy.addFixGroup(proxy.createGroup({first}, 1500, std::nullopt));
    proxy.addRandomGroup(proxy.createGroup({second}, 0, 120));
    EXPECT_TRUE(proxy.hasCurWave());
    proxy.endWave(102);
    EXPECT_FALSE(proxy.hasCurWave());
    proxy.beginWave(102, 1);
    // Ending without a next id marks the end of the chain, which reads back as 0.
    proxy.endWave(std::nullopt);

    auto wave = proxy.getNextWaveData();
    ASSERT_TRUE(wave.has_value());
    EXPECT_EQ(wave->getID(), 101);
    EXPECT_EQ(wave->getWaveIndex(), 0);
    EXPECT_EQ(wave->getClearFlag(), 1);
    EXPECT_EQ(wave->getWaveRule(), (MonstorWaveCache::WaveRule{2, 5000}));
    EXPECT_EQ(wave->getDropList(), std::vector<DropEntry>{waveDrop});
    EXPECT_EQ(wave->getNextWaveID(), 102);
    ASSERT_EQ(wave->getFixMonstorCacheData().size(), 1u);
    const MonstorGroupCache& fixed = wave->getFixMonstorCacheData()[0];
    EXPECT_EQ(fixed.getDelay(), 1500);
    EXPECT_FALSE(fixed.getRandomDis().has_value());
    ASSERT_EQ(fixed.getMonstorList().size(), 1u);
    EXPECT_EQ(fixed.getMonstorList()[0].getMonstorID(), 500);
    EXPECT_EQ(fixed.getMonstorList()[0].getBornPos(), 6);
    EXPECT_EQ(fixed.getMonstorList()[0].getDropIDList(), std::vector<DropEntry>{monsterDrop});
    EXPECT_EQ(fixed.getMonstorList()[0].getAttribute().at(0), 120);
    ASSERT_EQ(wave->getRandomGroupCacheData().size(), 1u);
    EXPECT_EQ(wave->getRandomGroupCacheData()[0].getRandomDis(), 120);
    EXPECT_TRUE(wave->getRandomGroupCacheData()[0].getMonstorList()[0].getDropIDList().empty());

    auto last = proxy.getNextWaveData();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->getWaveIndex(), 1);
    EXPECT_EQ(last->getNextWaveID(), 0);
    EXPECT_FALSE(proxy.getNextWaveData().has_value());
}

TEST(MonstorCacheProxy, ClearForgetsTheListAndTheWaveUnderConstruction)
{
    engine::LogCapture log;
    MonstorCacheProxy proxy;
    proxy.beginWave(1, 0);
    proxy.endWave(2);
    proxy.beginWave(2, 1);
    // At this point wave 1 is finished and listed while wave 2 is still open; clear has to drop
    // both.
    proxy.clear();
    EXPECT_TRUE(proxy.getListCache().isEmpty());
    EXPECT_FALSE(proxy.hasCurWave());

    // Outside a wave nothing is stored and the caller hears of it.
    proxy.addWaveRule(1, 3);
    proxy.endWave(0);
    EXPECT_TRUE(proxy.getListCache().isEmpty());
    // addWaveRule and endWave each log once, hence two.
    EXPECT_EQ(log.count("no wave has begun"), 2u);
}

TEST(MonstorWaveCache, ClearResetsIdGroupsNextIdAndRule)
{
    MonstorWaveCache wave(7);
    wave.setWaveRule(1, 2);
    wave.setNextWaveID(8);
    MonstorGroupCache group;
    group.setDelay(100);
    wave.addFixGroup(group);
    // The same group goes into both lists, so clearing just one of them would show.
    wave.addRandomGroup(group);
    wave.clear();
    EXPECT_EQ(wave.getID(), 0);
    EXPECT_EQ(wave.getNextWaveID(), 0);
    EXPECT_EQ(wave.getWaveRule(), MonstorWaveCache::WaveRule{});
    EXPECT_TRUE(wave.getFixMonstorCacheData().empty());
    EXPECT_TRUE(wave.getRandomGroupCacheData().empty());
}

} // namespace

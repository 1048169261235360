// The shipped catalogue through the client's facade: every module of the list loads, every
// bound name has a rule, and every record and variable part a message names is usable.

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "native/codec/MsgLayout.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

ProtoMsgUtil::Options quietOptions()
{
    ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    return options;
}

const ProtoMsgUtil::Entry* findEntry(const ProtoMsgUtil::RuleTable& rule, std::string_view key)
{
    for (const ProtoMsgUtil::Entry& entry : rule.entries) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

TEST(CatalogueLoad, TheDefaultOptionsNameEveryModuleOfTheList)
{
    const ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
    ASSERT_EQ(options.modules.size(), PROTO_PATH::FILE.size());
    for (std::size_t i = 0; i < PROTO_PATH::FILE.size(); ++i) {
        EXPECT_EQ(options.modules[i], PROTO_PATH::FILE[i].module);
    }
    ASSERT_EQ(options.protoRoots.size(), 1u);
    EXPECT_EQ(options.protoRoots[0], ProtoMsgUtil::shippedProtoRoot());
}

TEST(CatalogueLoad, EveryModuleLoadsThroughTheFacadeAndKeepsItsRules)
{
    engine::LogCapture log;
    ProtoMsgUtil facade(quietOptions());
    ASSERT_TRUE(facade.read_batch());

    // Rules that two modules both define must be the same in both: the later one wins.
    std::map<std::string, std::string> firstModule;
    for (const ProtoFile& file : PROTO_PATH::FILE) {
        const auto tables = facade.API_ReLoad(file.module);
        ASSERT_TRUE(tables.has_value()) << file.module;
        EXPECT_FALSE(tables->empty()) << file.module;
        for (const auto& [name, rule] : *tables) {
            const ProtoMsgUtil::RuleTable* merged = facade.findRule(name);
            ASSERT_NE(merged, nullptr) << file.module << ": " << name;
            EXPECT_EQ(merged->proto, rule.proto) << name << " differs between " << firstModule[name] << " and "
                                                 << file.module;
            firstModule.emplace(name, std::string(file.module));
        }
    }
    EXPECT_EQ(facade.g_proto().size(), firstModule.size());
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

TEST(CatalogueLoad, EveryBoundNameHasARuleAndBindsToItsIds)
{
    engine::LogCapture log;
    const auto facade = ProtoAllMsgUtil::create(quietOptions());
    for (const MsgBinding& binding : MSG_BINDINGS) {
        SCOPED_TRACE(std::string(binding.name));
        ASSERT_NE(facade->findRule(binding.name), nullptr);
        EXPECT_TRUE(facade->bind(binding.name, binding.root, binding.main, binding.sub));
        const auto ids = facade->findIds(binding.name);
        ASSERT_TRUE(ids.has_value());
        EXPECT_EQ(*ids, (ProtoMsgUtil::MsgIds{binding.root, binding.main, binding.sub}));
    }
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

TEST(CatalogueLoad, EveryRecordAMessageNamesBuilds)
{
    engine::LogCapture log;
    const auto facade = ProtoAllMsgUtil::create(quietOptions());
    std::set<std::string> records;
    for (const auto& [name, rule] : facade->g_proto()) {
        for (const ProtoMsgUtil::Entry& entry : rule.entries) {
            if (!native::isTypeWord(entry.type)) {
                records.insert(entry.type);
            }
        }
    }
    EXPECT_FALSE(records.empty());
    for (const std::string& record : records) {
        ASSERT_NE(facade->findRule(record), nullptr) << record;
        EXPECT_TRUE(facade->buildRule(record)) << record;
    }
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

TEST(CatalogueLoad, EveryVariablePartNamesAFieldOfItsRule)
{
    engine::LogCapture log;
    const auto facade = ProtoAllMsgUtil::create(quietOptions());
    for (const MsgBinding& binding : MSG_BINDINGS) {
        ASSERT_TRUE(facade->bind(binding.name, binding.root, binding.main, binding.sub));
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        SCOPED_TRACE(std::string(part.rule) + "." + std::string(part.key));
        const ProtoMsgUtil::RuleTable* rule = facade->findRule(part.rule);
        ASSERT_NE(rule, nullptr);
        const ProtoMsgUtil::Entry* field = findEntry(*rule, part.key);
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->count, 0u);
        EXPECT_EQ(field->type == "stchar", part.kind == VARIABLE_PART_TEXT);
        const ProtoMsgUtil::Entry* count = findEntry(*rule, part.countKey);
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->count, 1u);
        if (!part.sizeKey.empty()) {
            EXPECT_NE(findEntry(*rule, part.sizeKey), nullptr) << part.sizeKey;
        }
        if (findMsgBinding(part.rule) == nullptr) {
            EXPECT_TRUE(facade->buildRule(part.rule));
        }
        if (part.kind == VARIABLE_PART_RECORDS) {
            EXPECT_TRUE(facade->buildRule(field->type)) << field->type;
        }
        EXPECT_TRUE(facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey));
    }
    EXPECT_TRUE(log.errors().empty()) << ::testing::PrintToString(log.errors());
}

// The program-wide facade is the one the proxies bind on: it holds every bound name's rule.
TEST(CatalogueLoad, TheProgramWideFacadeHoldsEveryBoundRule)
{
    ProtoMsgUtil& global = ProtoAllMsgUtil::global();
    for (const MsgBinding& binding : MSG_BINDINGS) {
        EXPECT_NE(global.findRule(binding.name), nullptr) << binding.name;
    }
}

} // namespace

/*
 * Builds enter-stage replies as JSON for the battle tests. A base reply with default scalars can
 * be overridden field by field, small helpers make the nested entries, and one larger reply
 * combines them into waves, groups and drops. A reply can also be sent through the encoder and
 * decoder of the test server, so that a test gets the shape a client would see.
 */
#pragma once

#include "SceneServer.h"

#include "app/Define/DEFINE.h"

#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace battle_test {

using nlohmann::json;

// An enter-stage reply with every scalar set; `values` adds or replaces fields.
inline json enterReply(const json& values = json::object())
{
    // The token is above 2147483647, the largest signed 32-bit value, so a reader that narrows it
    // to a signed int is noticed.
    json all = {{"nMainStageID", 2},       {"nSubStageID", 20102},     {"nNextID", 20103},
                {"nSpecialID", 20199},     {"nSubIndex", 2},           {"nStageType", 0},
                {"nStarRequire1", 11},     {"nStarRequire2", 12},      {"nStarRequire3", 13},
                {"nHeroID", 3},            {"nMainWeaponID", 1001},    {"nMainWeaponLevel", 4},
                {"nSubWeaponID", 2001},    {"nSubWeaponLevel", 2},     {"nToken", 4000000000U},
                {"nHelmetID", 41},         {"nHelmetLevel", 1},        {"nHelmetQuality", 2},
                {"nVestID", 42},           {"nVestLevel", 3},          {"nVestQuality", 4},
                {"nPantsID", 43},          {"nPantsLevel", 5},         {"nPantsQuality", 6},
                {"nShoesID", 44},          {"nShoesLevel", 7},         {"nShoesQuality", 8},
                {"nWarPropID", 3001},      {"nWarPropNum", 2},         {"uItemInfoSize", 8}};
    // Replaces whole top-level fields and does not merge nested ones, so an array passed in values
    // must be complete. The argument must be a JSON object, since update throws on other types.
    all.update(values);
    return all;
}

// An enter-stage reply as the client receives it: encoded and decoded by the server's facade,
// so every field the model reads is there (link SceneServer.cpp to use it).
inline json decodedEnterReply(const json& values)
{
    // Built on the first call and shared by all later ones in the program.
    static const std::unique_ptr<ProtoMsgUtil> facade = serverFacade();
    // Takes a copy of the encoded message out of the callback, because the header and the body are
    // read from it after encode is done.
    std::vector<std::uint8_t> bytes;
    facade->encode("GS_ACK_S2C_ENTER_STAGE", enterReply(values),
                   [&](const std::uint8_t* buffer, std::size_t length) { bytes.assign(buffer, buffer + length); });
    json data;
    // The command ids come from the header of the message itself. If the header cannot be read,
    // the function returns a null JSON value, so a caller that reads fields from it fails there.
    if (const auto ids = facade->getHeadCmd(bytes.data(), bytes.size())) {
        facade->unEncode(ids->root, ids->main, ids->sub, bytes.data(), bytes.size(),
                         [&](const json& message) { data = message.at("data"); });
    }
    return data;
}

// Only the id and the blood vary. The other values are mostly different from one another, so a
// field read from the wrong place shows up. The critical value is beyond the signed 32-bit range,
// like the token above.
inline json monsterType(int id, int hp)
{
    return {{"uID", id},    {"uType", 1},  {"uMaxHP", hp}, {"uDef", 20},   {"uSpead", 150},
            {"uCDmg", 30},  {"uADmg", 31}, {"uRDmg", 32},  {"uEva", 5},    {"uCri", 4000000000U},
            {"uChd", 150},  {"uChr", 7},   {"uRdr", 8},    {"uAdr", 9}};
}

// The radius may be negative, as the -30 in the first wave below shows.
inline json flush(int group, int monster, int radius)
{
    return {{"uGroupIndex", group}, {"uMonsterIndex", monster}, {"uRadios", radius}};
}

// Two monster types, two waves (three and one monsters), two groups, two monster drops and
// three picked items.
inline json manyReply()
{
    // Counts are separate fields and are not derived from the arrays, so change both together:
    // uNumMonster 3 goes with three flush entries and uNumDroup 2 with two drops.
    const json wave1 = {{"uWaveID", 2010201}, {"uFixHP", 100}, {"fixDamage", 110}, {"uFixDef", 120},
                        {"uClearMonster", 1}, {"uFinishType", 1}, {"uFinishArg", 3}, {"uNumMonster", 3},
                        {"uMonsterFlushCfgs", {flush(0, 1, 0), flush(1, 0, 120), flush(0, 0, -30)}},
                        {"uNumDroup", 2},
                        {"uDropInfos", {{{"uType", 3}, {"uID", 3001}, {"uNum", 2}}, {{"uType", 1}, {"uID", 9}, {"uNum", 1}}}}};
    // Has a lower id than the first wave, so the order in the array differs from the order by id.
    // It leaves out the fix values and the drop list, which gives a reader absent fields to deal
    // with.
    const json wave2 = {{"uWaveID", 2010101}, {"uFinishType", 2}, {"uFinishArg", 5000}, {"uNumMonster", 1},
                        {"uMonsterFlushCfgs", {flush(1, 1, 0)}}, {"uNumDroup", 0}};
    // The indexes in the drops count from 0: wave 0 with monster 2 is the third monster of the
    // first wave, and wave 1 with monster 0 is the only one of the second.
    return enterReply(
        {{"uNumMonster", 2}, {"nMonsterArr", {monsterType(500, 1000), monsterType(501, 2000)}},
         {"uNumWave", 2}, {"nWaveArr", {wave1, wave2}},
         {"uNumGroup", 2}, {"nGroupArr", {{{"uDelay", 1500}}, {{"uDelay", 2500}}}},
         {"uNumMonsterDrop", 2},
         {"nMonsterDropArr", {{{"uWaveIndex", 0}, {"uMonsterIndex", 2}, {"uType", 2}, {"uID", 77}, {"uNum", 1}},
                              {{"uWaveIndex", 1}, {"uMonsterIndex", 0}, {"uType", 3}, {"uID", 3002}, {"uNum", 4}}}},
         {"uPickItemArrCount", 3},
         {"pickItemArr", {{{"nID", 1}, {"nNum", 10}}, {{"nID", 2}, {"nNum", 20}}, {{"nID", 3}, {"nNum", 30}}}}});
}

} // namespace battle_test

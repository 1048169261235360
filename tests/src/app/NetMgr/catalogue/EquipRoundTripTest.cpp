// The equipment family: what the hero wears and the operations on weapons and pieces.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

using EquipRoundTrip = CatalogueRoundTrip;

TEST_F(EquipRoundTrip, Messages)
{
    const json piece = {{"nID", 2001}, {"nUniqueID", 11}, {"nLevel", 3}, {"nQuelity", 2}, {"nValidSec", 0}};
    const std::vector<RoundTripCase> cases = {
        {"what the hero wears", "GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO",
         {{"nGunInfo", {{"nid", 1001}, {"nuniqueid", 7}, {"nlevel", 5}, {"nvalidsec", 60}}},
          {"nHelmet", piece}, {"nVest", {{"nid", 2002}, {"nuniqueid", 4294967295U}}}, {"nShoes", piece},
          {"nWarPropID", 3001}, {"nWarPropNum", 255}, {"nWarPropSec1", 1}, {"nWarPropSec2", 2}, {"nWarPropSec3", 3}}},
        {"nothing worn but the weapon", "GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO",
         {{"nguninfo", {{"nid", 1001}, {"nuniqueid", 7}}}},
         {{"npants", {{"nid", 0}, {"nuniqueid", 0}, {"nlevel", 0}, {"nquelity", 0}, {"nvalidsec", 0}}}}},
        {"wear a piece", "GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nModifyType", 1}, {"nEquipType", 3}, {"nUniqueID", 11}}},
        {"pants taken off", "GS_PLAZA_EQUIP_ACK_C2S_MODIFY", {{"nmodifytype", 0}, {"nequiptype", 3}, {"nuniqueid", 0}}},
        {"upgrade a bag weapon", "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", {{"nUniqueID", 7}}},
        {"weapon upgraded", "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE", {{"nRes", 0}, {"nUniqueID", 7}, {"nLevel", 6}}},
        {"upgrade a hero's weapon", "GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", {{"nHeroUID", 3}, {"nWeaponUID", -4}}},
        {"hero's weapon upgraded", "GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE",
         {{"nres", 0}, {"nherouid", 3}, {"nweaponuid", 4}, {"nlevel", 2147483647}}},
        {"upgrade a piece", "GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", {{"nuniqueid", 11}}},
        {"piece not upgraded", "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE", {{"nres", 7}, {"nuniqueid", 11}, {"nlevel", 3}}},
        {"compose three pieces", "GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE",
         {{"nUniqueID1", 11}, {"nUniqueID2", 12}, {"nUniqueID3", 13}}},
        {"composed", "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
         {{"nRes", 0}, {"nCfgID", 2005}, {"nUniqueID", 14}, {"nLevel", 1}, {"nQuelity", 3},
          {"nValidSec", 18446744073709551615ULL}, {"nRemoveUID1", 11}, {"nRemoveUID2", 12}, {"nRemoveUID3", 13}}},
        {"unlock by a kind-1 condition", "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK",
         {{"nWeaponID", 1003}, {"nUnlockType", 0}, {"nItemID", 0}}},
        {"unlock with an item", "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK",
         {{"nweaponid", 1004}, {"nunlocktype", 1}, {"nitemid", 5001}}},
        {"weapon unlocked", "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK",
         {{"nres", 0}, {"ntype", 1}, {"nweaponid", 1004}, {"nuniqueid", 15}}},
        {"choose a timed tool", "GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", {{"nPropID", 3001}, {"nTimeLimit", 1}}},
        {"tool chosen", "GS_PLAZA_EQUIP_ACK_SET_WAR_PROP",
         {{"nwarpropid", 3001}, {"nwarpropnum", 2}, {"nwarpropsec1", 3600}, {"nwarpropsec2", 0}, {"nwarpropsec3", 0}}},
    };
    runAll(cases);
}

TEST_F(EquipRoundTrip, AValueOutsideItsFieldIsRefused)
{
    EXPECT_FALSE(client.send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nequiptype", 256}}).has_value());
    EXPECT_FALSE(client.send("GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", {{"nuniqueid", -1}}).has_value());
    EXPECT_FALSE(client.send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nuniqueid", {1, 2}}}).has_value());
    EXPECT_EQ(log.errors().size(), 3u);
    log.clear();
}

} // namespace
} // namespace catalogue_test

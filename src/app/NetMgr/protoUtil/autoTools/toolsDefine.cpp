#include "app/NetMgr/protoUtil/autoTools/toolsDefine.h"

#include <array>
#include <utility>

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// g_PROTO_TYPE_KEY
constexpr std::array kProtoTypeKey = {
    Pair{"__UCHAR", "uchar"},
    Pair{"__UCHARS", "uchar"},
    Pair{"__SCHAR", "uchar"},
    Pair{"__SCHARS", "uchar"},
    Pair{"__USHORT", "ushort"},
    Pair{"__USHORTS", "ushort"},
    Pair{"__SSHORT", "sshort"},
    Pair{"__SSHORTS", "sshort"},
    Pair{"__SLONG", "slong"},
    Pair{"__SLONGS", "slong"},
    Pair{"__SBOOLEAN", "slong"},
    Pair{"__SBOOLEANS", "slong"},
    Pair{"__ULONG", "ulong"},
    Pair{"__ULONGS", "ulong"},
    Pair{"__UINT32", "uint"},
    Pair{"__UINT32S", "uint"},
    Pair{"__SINT64", "sint64"},
    Pair{"__SINT64S", "sint64"},
    Pair{"__UINT64", "uint64"},
    Pair{"__UINT64S", "uint64"},
    Pair{"__SINT8", "sint8"},
    Pair{"__SINT8S", "sint8"},
    Pair{"__SINT16", "sint16"},
    Pair{"__SINT16S", "sint16"},
    Pair{"__SINT32", "sint32"},
    Pair{"__SINT32S", "sint32"},
    Pair{"__SFLOAT", "sfloat"},
    Pair{"__SFLOATS", "sfloat"},
    Pair{"__STCHAR", "stchar"},
    Pair{"__STCHARS", "stchar"},
    Pair{"__STCHARS_STRING", "stchar_string"},
    Pair{"__UCHARS_STRING", "uchar_string"},
    Pair{"__STRUCT", "structbuf"},
    Pair{"__STRUCTS", "structbuf"},
    Pair{"__STRUCTBUFF", "structbuf"},
    Pair{"__STRUCTBUFFS", "structbuf"},
    Pair{"__STRUCT_MULTBUFFB_ADD", "structbuf"},
    Pair{"__STRUCT_MULTBUFFB_ADDTYPE", "structbuf"},
};

using Length = std::pair<std::string_view, unsigned>;

// g_PROTO_COMMON_DEFINE: the protocol's length constants (all but OPENBROADWORLDMSG; two of
// them with the generator's own values) and the structure limits of the server.
constexpr std::array kProtoCommonDefine = {
    Length{"NAME_LEN_DB_32", 32},
    Length{"DES_LEN", 128},
    Length{"MD5_LEN", 33},
    Length{"LOGINKEY_LEN", 32},
    Length{"ORDER_LEN", 32},
    Length{"MAX_RELATION", 100},
    Length{"MAX_AWARDCOUTN", 10},
    Length{"MAX_RECEIVEAWARDCOUNT", 10},
    Length{"AWARD_GLOD", 38},
    Length{"MAX_RELATIONNOTICE", 2008},
    Length{"MAX_PHONELEN", 24},
    Length{"MAX_VERIFICATION", 8},
    Length{"AREA_LEN", 32},
    Length{"MAX_CHARLEN", 204},
    Length{"GOODSID_GLOD", 1},
    Length{"MAX_EMALIGOODS", 12},
    Length{"MAX_PAYKEYLEN", 16},
    Length{"MAXGAMERULECOUNT", 12},
    Length{"MAXPRIVATEGAMERULECOUNT", 64},
    Length{"MAX_URLLEN", 64},
    Length{"MAX_STATUSCOUTN", 32},
    Length{"TREASUREPRODUCESCOUNT", 15},
    Length{"REDPACKETCOUNT", 15},
    Length{"MAXINVITATIONFRIENDCOUNT", 100},
    Length{"SIGN_LEN_DB_32", 32},
    Length{"MAX_REQUIRE_FOR_STAR1", 1},
    Length{"MAX_REQUIRE_FOR_STAR2", 3},
    Length{"MAX_REQUIRE_FOR_STAR3", 5},
    Length{"MAX_LIMIT_NUM", 5},
    Length{"LAST_RANKING", 1},
    Length{"MAX_GRID", 255},
    Length{"ATTRTYPE_MAX", 18},
    Length{"EQUIP_COMPOSE_ITEMNUM", 3},
    Length{"EQUIP_SLOT_LIST_MAX", 6},
    Length{"HERO_MAX_HERO_COUNT", 32},
    Length{"HERO_MAX_SUB_WEAPON_NUM", 64},
    Length{"HERO_MAX_WEAPON_COUNT", 8},
    Length{"MAXDATE", 31},
    Length{"MAXHERO_ACT_SKILL_COUNT", 3},
    Length{"MAXHERO_PAS_SKILL_COUNT", 3},
    Length{"MAXHERO_UNLOCK_COUNT", 4},
    Length{"MAXNORMALGIVEGOOD", 3},
    Length{"MAXURL_LEN", 256},
    Length{"MAXWEAPON_UNLOCK_COUNT", 4},
    Length{"MAX_ACCOUTLEN", 128},
    Length{"MAX_ADDRLEN", 100},
    Length{"MAX_CHANNELNAME", 64},
    Length{"MAX_EQUIPATTR", 3},
    Length{"MAX_IDFALEN", 129},
    Length{"MAX_KILLREWARD_GROUP", 3},
    Length{"MAX_MONSTERTYPE", 255},
    Length{"MAX_MONSTER_AROUND", 5},
    Length{"MAX_MONSTER_POOL", 5},
    Length{"MAX_MONSTER_RADIUS", 3},
    Length{"MAX_PASSLEN", 128},
    Length{"MAX_PASSREWARD", 5},
    Length{"MAX_PASSREWARD_RAND", 3},
    Length{"MAX_SIGN_GOODSNUM", 4},
    Length{"MAX_STAGESTAR_PARAM", 5},
    Length{"MAX_VIPLEVEL", 100},
    Length{"MAX_WEAPONATTR", 3},
    Length{"REWARD_COUNT", 5},
    Length{"STAGE_COUNT_MAX", 10},
    Length{"STAGE_DROP_COUNT", 10},
    Length{"START_COUNT", 3},
    Length{"SUB_STAGE_COUNT", 10},
    Length{"eCFG_MaxStage", 32},
    Length{"ePickArrSizeMax_NOR_S2C_BALANCE_ACCOUNTS", 30},
    Length{"eStarItemArrSizeMax_NOR_S2C_BALANCE_ACCOUNTS", 8},
    Length{"e_MaxDrop_S2C_ENTER_STAGE", 500},
    Length{"e_MaxFlushPos_S2C_ENTER_STAGE", 16},
    Length{"e_MaxGroup_S2C_ENTER_STAGE", 16},
    Length{"e_MaxMonsterType_S2C_ENTER_STAGE", 16},
    Length{"e_MaxWaveDrop_S2C_ENTER_STAGE", 8},
    Length{"e_MaxWaveMonster_S2C_ENTER_STAGE", 64},
    Length{"e_MaxWave_S2C_ENTER_STAGE", 32},
};

} // namespace

std::optional<std::string_view> protoTypeKey(std::string_view macro) {
    for (const auto& [name, type] : kProtoTypeKey) {
        if (name == macro) {
            return type;
        }
    }
    return std::nullopt;
}

std::optional<unsigned> protoCommonDefine(std::string_view name) {
    for (const auto& [key, value] : kProtoCommonDefine) {
        if (key == name) {
            return value;
        }
    }
    return std::nullopt;
}

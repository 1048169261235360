// Equipment messages: root 2, main 22. Replies with nRes use 0 for success.
// Slots (nEquipType): 0 main weapon, 1 helmet, 2 vest, 3 pants, 4 shoes.
// Input of the rule generator (rulegen); not compiled.

struct GS_EquipHead : public GS_PlazaHead
{
};

struct sGunInfo
{
    __UINT32(nID);
    __UINT32(nUniqueID);
    __UINT32(nLevel);
    __UINT32(nValidSec);                        // 0 for a permanent weapon
};

struct sEquip
{
    __UINT32(nID);
    __UINT32(nUniqueID);
    __UINT32(nLevel);
    __UINT32(nQuelity);
    __UINT32(nValidSec);
};

// What the current hero wears.
struct GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO : public GS_EquipHead
{
    __STRUCT(sGunInfo, nGunInfo);
    __STRUCT(sEquip, nHelmet);
    __STRUCT(sEquip, nVest);
    __STRUCT(sEquip, nPants);
    __STRUCT(sEquip, nShoes);
    __UINT32(nWarPropID);
    __UCHAR(nWarPropNum);
    __UINT32(nWarPropSec1);
    __UINT32(nWarPropSec2);
    __UINT32(nWarPropSec3);
};

// Wear a weapon or a piece, and the change of the slot.
struct GS_PLAZA_EQUIP_REQ_C2S_MODIFY : public GS_EquipHead
{
    __UCHAR(nModifyType);                       // 1 wear
    __UCHAR(nEquipType);
    __UINT32(nUniqueID);
};

struct GS_PLAZA_EQUIP_ACK_C2S_MODIFY : public GS_EquipHead
{
    __UCHAR(nModifyType);                       // 0 empties the slot
    __UCHAR(nEquipType);
    __UINT32(nUniqueID);
};

struct GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE : public GS_EquipHead
{
    __UINT32(nUniqueID);
};

struct GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE : public GS_EquipHead
{
    __UCHAR(nRes);
    __UINT32(nUniqueID);
    __SLONG(nLevel);
};

// Upgrade a weapon owned by a hero.
struct GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE : public GS_EquipHead
{
    __SLONG(nHeroUID);
    __SLONG(nWeaponUID);
};

struct GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE : public GS_EquipHead
{
    __UCHAR(nRes);
    __SLONG(nHeroUID);
    __SLONG(nWeaponUID);
    __SLONG(nLevel);
};

struct GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE : public GS_EquipHead
{
    __UINT32(nUniqueID);
};

struct GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE : public GS_EquipHead
{
    __UCHAR(nRes);
    __UINT32(nUniqueID);
    __SLONG(nLevel);
};

// Compose EQUIP_COMPOSE_ITEMNUM pieces into one.
struct GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE : public GS_EquipHead
{
    __UINT32(nUniqueID1);
    __UINT32(nUniqueID2);
    __UINT32(nUniqueID3);
};

struct GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE : public GS_EquipHead
{
    __UCHAR(nRes);
    __UINT32(nCfgID);
    __UINT32(nUniqueID);
    __UINT32(nLevel);
    __UINT32(nQuelity);
    __UINT64(nValidSec);
    __UINT32(nRemoveUID1);
    __UINT32(nRemoveUID2);
    __UINT32(nRemoveUID3);
};

struct GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK : public GS_EquipHead
{
    __SLONG(nWeaponID);
    __UCHAR(nUnlockType);                       // 0 by condition kind 1, 1 by an item (kind 4)
    __SLONG(nItemID);
};

struct GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK : public GS_EquipHead
{
    __UCHAR(nRes);
    __UCHAR(nType);
    __SLONG(nWeaponID);
    __UINT32(nUniqueID);
};

// Choose the tool taken into battle.
struct GS_PLAZA_EQUIP_REQ_SET_WAR_PROP : public GS_EquipHead
{
    __UINT32(nPropID);
    __UCHAR(nTimeLimit);
};

struct GS_PLAZA_EQUIP_ACK_SET_WAR_PROP : public GS_EquipHead
{
    __UINT32(nWarPropID);
    __UCHAR(nWarPropNum);
    __UINT32(nWarPropSec1);
    __UINT32(nWarPropSec2);
    __UINT32(nWarPropSec3);
};

// Not used by the client.
struct GS_EquipTips
{
    __USHORT(nTipCode);
};

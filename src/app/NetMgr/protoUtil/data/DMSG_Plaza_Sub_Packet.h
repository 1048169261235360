// Bag messages: root 2, main 16.
// Input of the rule generator (rulegen); not compiled.

struct GS_PacketHead : public GS_PlazaHead
{
};

// A weapon; the same record as in the equipment family.
struct sGunInfo
{
    __UINT32(nID);
    __UINT32(nUniqueID);
    __UINT32(nLevel);
    __UINT32(nValidSec);                        // 0 for a permanent weapon
};

// An equipment piece; the same record as in the equipment family.
struct sEquip
{
    __UINT32(nID);
    __UINT32(nUniqueID);
    __UINT32(nLevel);
    __UINT32(nQuelity);
    __UINT32(nValidSec);
};

// One tool entry; one tool may stand in several entries, one per validity.
struct sWarProp
{
    __UINT32(nID);
    __UINT32(nCounter);
    __UINT32(nValidSec);
};

// One item entry.
struct sNormalProp
{
    __UINT32(nID);
    __UINT32(nCounter);
};

// The whole bag.
struct GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS : public GS_PacketHead
{
    __UINT64(nDiamond);
    __UINT64(nCoin);
    __UINT64(nExchangeCard);
    __USHORT(nGunCount);
    __USHORT(nGunInfoSize);
    __USHORT(nEquipCount);
    __USHORT(nEquipInfoSize);
    __USHORT(nWarPropCount);
    __USHORT(nWarPropSize);
    __USHORT(nNormalPropCount);
    __USHORT(nNormalPropSize);
    __STRUCT_MULTBUFFB_ADD(nGunCount, sGunInfo);
    __STRUCT_MULTBUFFB_ADD(nEquipCount, sEquip);
    __STRUCT_MULTBUFFB_ADD(nWarPropCount, sWarProp);
    __STRUCT_MULTBUFFB_ADD(nNormalPropCount, sNormalProp);
};

// Not used by the client.
struct GS_PacketTips : public GS_PacketHead
{
    __USHORT(sTipsID);
};

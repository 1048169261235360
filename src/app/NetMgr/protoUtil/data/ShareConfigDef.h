// Shared configuration records. The client carries these rules but uses none.
// Input of the rule generator (rulegen); not compiled.

struct SignRewardMulit
{
    __USHORT(uMultiple);
    __USHORT(uNeedVipLevel);
};

struct GlobalConfig
{
    __ULONG(uValidateRewardGold);
    __ULONG(uGoldChangeGoodsID);
    __STCHARS(szServiceTelephone, 32);
    __STCHARS(szServiceNixiew, 32);
    __ULONG(uAddFriendPlayGameCount);
    __ULONG(uAddFriendRechargeRMB);
    __ULONG(uCertificationRewardGold);
};

// One rule of a room group.
struct GameRule
{
    __SLONG(nRuleID);
    __SLONG(nValue);
};

// One entry condition of a room group.
struct EnterRule
{
    __UCHAR(btRuleType);
    __SLONG(nMinValue);
    __SLONG(nMaxValue);
};

// The protocol gives sEnterRule no count field.
struct RoomGroupItem
{
    __SLONG(nGroupID);
    __SLONG(nTax);
    __SLONG(nRate);
    __SLONG(nTaxPer);
    __SLONG(nGameStartScore);
    __SLONG(nEscapeScore);
    __SLONG(nEscapeCompen);
    __SLONG(nPunishTimer);
    __SLONG(nGoldLowLimit);
    __STCHARS(szCustomNotice, DES_LEN);
    __SINT64(nSysGoldMonitor);
    __STRUCTS(GameRule, sShareGameRule, MAXGAMERULECOUNT);
    __STRUCTS(GameRule, sPrivateGameRule, MAXPRIVATEGAMERULECOUNT);
    __STRUCTBUFF(EnterRule, sEnterRule, 0, 0);
    __SLONG(nEnterMinWeaponLevel);
};

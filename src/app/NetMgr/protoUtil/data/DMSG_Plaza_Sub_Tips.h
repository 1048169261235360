// Tips messages: root 2, main 5.
// Input of the rule generator (rulegen); not compiled.

struct GS_TipsHead : public GS_PlazaHead
{
};

// A text tip of a kind of PLAZA_TIPS_ID.
struct GS_Tips : public GS_TipsHead
{
    __UCHAR(btType);
    __STCHARS(szDes, DES_LEN);
};

struct RewardGoods
{
    __SLONG(sGoodsID);
    __SLONG(sGoodsNum);
};

// What the player has just received.
struct GS_RewardTips : public GS_TipsHead
{
    __UCHAR(btType);
    __SINT64(nGold);
    __SINT64(nDiamonds);
    __SLONG(nDropBoxID);
    __UCHAR(btFreeVideoMulit);
    __USHORT(uRewardGoodsItemCount);
    __USHORT(uFreeVideoGoodsItemCount);
    __USHORT(uRewardHeroCount);
    __USHORT(uGoodsItemSize);
    __USHORT(uGoodsItemCount);
    __STRUCTBUFF(RewardGoods, goodsList, uGoodsItemCount, uGoodsItemSize);
};

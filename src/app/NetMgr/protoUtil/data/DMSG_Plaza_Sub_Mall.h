// Shop messages: root 2, main 12. An offer is named by its record id nRID.
// Input of the rule generator (rulegen); not compiled.

struct GS_MallHead : public GS_PlazaHead
{
};

// One tab.
struct MallTagItem
{
    __USHORT(uID);
    __USHORT(uSortID);
    __STCHARS(szName, 32);
};

// One offer.
struct MallGoodsItem
{
    __USHORT(uTagID);
    __SLONG(nRID);
    __SLONG(nDefPayKeyFlag);
    __SLONG(nPayKeyFlag);
    __STCHARS(szTitle, 32);
    __STCHARS(szDes, DES_LEN);
    __UCHAR(btQuality);                         // 0 blue, 1 purple, 2 yellow
    __UCHAR(nLableFlag);                        // MALL_FLAG
    __SLONG(nGoodsID);
    __SLONG(nPicID);
    __SSHORT(sIndex);
    __SSHORT(sBoundCount);
    __UCHAR(btDiscount);
    __SLONG(nPriceID);
    __UCHAR(btPriceType);                       // MALL_PRICETYPE
    __SLONG(nPriceNums);
    __UCHAR(btLimitType);                       // 1 a day, 2 a week, 3 a month
    __SLONG(nLimitBuyCount);
    __SLONG(nBuySpaceTimes);
    __SLONGS(nGiveGoodsID, MAXNORMALGIVEGOOD);
    __SLONGS(nGiveGoodsNum, MAXNORMALGIVEGOOD);
};

struct GS_MallGoodsList : public GS_MallHead
{
    __USHORT(uTagCount);
    __USHORT(uGoodsCount);
    __USHORT(uTagStructSize);
    __USHORT(uGoodsStructSize);
    __STRUCT_MULTBUFFB_ADD(uTagCount, MallTagItem);
    __STRUCT_MULTBUFFB_ADD(uGoodsCount, MallGoodsItem);
};

// The player's purchase record of one offer.
struct MallPrivateData
{
    __SLONG(nID);
    __UCHAR(btIDType);
    __SLONG(nBuyCount);
    __SLONG(nNextBuyTime);
};

struct GS_MallPrivateData : public GS_MallHead
{
    __USHORT(uItemCount);
    __USHORT(uItemSize);
    __STRUCTBUFF(MallPrivateData, data, uItemCount, uItemSize);
};

struct GS_MallUpDatePrivateData : public GS_MallHead
{
    __SLONG(nID);
    __UCHAR(btIDType);
    __SLONG(nBuyCount);
    __SLONG(nNextBuyTime);
};

// Purchases with an in-game price and with real money.
struct GS_MallBuy : public GS_MallHead
{
    __SLONG(nRID);
};

struct GS_MallRMBBuy : public GS_MallHead
{
    __SLONG(nRID);
};

// The payment order of a real-money purchase.
struct GS_MallRmbOrder : public GS_MallHead
{
    __SLONG(nRID);
    __STCHARS(szOrder, ORDER_LEN);
    __SLONG(nRMB);
};

// The result of a purchase, 0 to 20.
struct GS_MallTips : public GS_MallHead
{
    __USHORT(sTipsID);
};

// Not used by the client.
struct GS_MallSetFreeVideo : public GS_MallHead
{
    __SLONG(nRID);
    __STCHARS(szOrder, ORDER_LEN);
    __SLONG(nSDKID);
};

struct GS_MallSetAddFreeVideo : public GS_MallHead
{
    __STCHARS(szOrder, ORDER_LEN);
    __SLONG(nSDKID);
};

struct GS_MallGetFreeVideo : public GS_MallHead
{
    __SLONG(nRID);
};

// Seven-day sign-in messages: root 2, main 11.
// Input of the rule generator (rulegen); not compiled.

struct GS_SignHead : public GS_PlazaHead
{
};

// Sign in today; answered by GS_SignPrivateInfo.
struct GS_SignCheck : public GS_SignHead
{
};

// The reward of one day.
struct SignReward
{
    __UCHAR(btGoodsIDCount);
    __UCHAR(btGoodsNumCount);
    __SLONGS(nGoodsIDs, MAX_SIGN_GOODSNUM);
    __SLONGS(nGoodsNums, MAX_SIGN_GOODSNUM);
    __UCHAR(btFreeVideoRewardType);
    __SLONG(nFreeVideoParams);
    __SLONG(nFreeVideoGoodsIDs);
    __SLONG(nHeroID);
};

struct GS_SignConfig : public GS_SignHead
{
    __UCHAR(btUpdateHour);
    __UCHAR(btState);
    __UCHAR(btItemSize);
    __UCHAR(btItemCount);
    __STRUCTBUFF(SignReward, reward, btItemCount, btItemSize);
};

// Bit i-1 of btSignState: day i is signed; btCheckIndex is today, from 0.
struct GS_SignPrivateInfo : public GS_SignHead
{
    __UCHAR(btSignState);
    __UCHAR(btCheckIndex);
};

// Not used by the client.
struct GS_SignSetFreeVideoOrder : public GS_SignHead
{
    __STCHARS(szOrder, ORDER_LEN);
    __SLONG(nSDKID);
};

struct GS_SignGetFreeVideoOrder : public GS_SignHead
{
};

// Goods messages: root 2, main 2.
// Input of the rule generator (rulegen); not compiled.

struct GS_GoodsHead : public GS_PlazaHead
{
};

// One goods description.
struct GoodsInfo
{
    __SLONG(lGoodsID);
    __UCHAR(btGoodsType);
    __UCHAR(btSubType);
    __SLONG(nSkillID);
    __SLONG(nLimitTime);
};

struct GS_GoodsInfoReturn : public GS_GoodsHead
{
    __USHORT(btPackageID);
    __USHORT(btCount);
    __USHORT(uItemSize);
    // The last two arguments refer by name to the count and size fields above, so renaming either
    // field means changing it here too.
    __STRUCTBUFF(GoodsInfo, goodsConfigs, btCount, uItemSize);
};

struct GS_GoodIDList : public GS_GoodsHead
{
    __USHORT(uGoodsCount);
};

// Not used by the client.
struct GS_GetGoodsInfo : public GS_GoodsHead
{
    __USHORT(btCount);
};

struct DropBoxItem
{
    __SLONG(nDropBoxID);
    __UCHAR(uCount);
};

struct DropBoxGoodsItem
{
    __USHORT(uDropGoodsType);
    __SLONG(nDropMinCount);
    __SLONG(nDropMaxCount);
};

struct GS_GoodsDropBoxInfo : public GS_GoodsHead
{
    __USHORT(uDropBoxItemCount);
    __USHORT(uDropBoxGoodsItemCount);
    __USHORT(uDropBoxItemSize);
    __USHORT(uDropBoxGoodsItemSize);
    // Two lists of different record types end the message, each sized by its own count field: with
    // counts 2 and 5, two DropBoxItem entries are followed by five DropBoxGoodsItem entries.
    // Unlike __STRUCTBUFF, this macro names no size field.
    __STRUCT_MULTBUFFB_ADD(uDropBoxItemCount, DropBoxItem);
    __STRUCT_MULTBUFFB_ADD(uDropBoxGoodsItemCount, DropBoxGoodsItem);
};

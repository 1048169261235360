// Mail messages: root 2, main 15. Mail ids are signed 64-bit and go back unchanged.
// Input of the rule generator (rulegen); not compiled.

struct GS_EmailHead : public GS_PlazaHead
{
};

// Open the mailbox.
struct GS_EmailView : public GS_EmailHead
{
};

// One mail of the list.
struct EmailViewItem
{
    __SINT64(nEmaillID);
    __UCHAR(btState);                           // EMAILSTATE
    __UCHAR(btType);
    __SLONG(nSendTime);
    __STCHARS(szTitle, 32);
    __UCHAR(uAttachment);
};

struct GS_EmailViewReturn : public GS_EmailHead
{
    __SLONG(nEmallCount);
    __SLONG(nNewEmallCount);
    __SLONG(nItemSize);
    __SLONG(nItemCount);
    __STRUCTBUFF(EmailViewItem, viewItem, nItemCount, nItemSize);
};

// Ask for one mail's text.
struct GS_EmailViewText : public GS_EmailHead
{
    __SINT64(nEmailID);
};

// One attached good.
struct ViewGoods
{
    __SLONG(nGoodsID);
    __SLONG(nGoodsNum);
};

// A mail's text and attachment; the text is the variable part data2.
struct GS_EmailViewTextReturn : public GS_EmailHead
{
    __SLONG(nNewEmallCount);
    __SINT64(nEmailID);
    __UCHAR(btState);
    __STCHARS(szTitle, 32);
    __SLONG(nGold);
    __SLONG(nGoodsItemSize);
    __SLONG(lGoodsItemCount);
    __USHORT(sTextLen);
    __STRUCT_MULTBUFFB_ADD(lGoodsItemCount, ViewGoods);
    __STRUCT_MULTBUFFB_ADDTYPE(sTextLen, stchar);
};

// Take a mail's attachment.
struct GS_EmailPick : public GS_EmailHead
{
    __SINT64(nEmailID);
};

struct PickGoods
{
    __SLONG(nGoodsID);
    __SLONG(nGoodsNum);
};

struct GS_EmailPickReturn : public GS_EmailHead
{
    __SINT64(nEmailID);
    __UCHAR(btState);
    __SLONG(nGold);
    __SLONG(nItemSize);
    __SLONG(nItemCount);
    __STRUCTBUFF(PickGoods, goodList, nItemCount, nItemSize);
};

// A new mail.
struct GS_EmailNew : public GS_EmailHead
{
    __SLONG(nNewEmallCount);
    __SINT64(nEmaillID);
    __UCHAR(btState);
    __UCHAR(btType);
    __SLONG(nSendTime);
    __STCHARS(szTitle, 32);
    __UCHAR(btHaveAttachment);
};

// Delete a mail, and the result.
struct GS_EmailDel : public GS_EmailHead
{
    __SINT64(nEmailID);
};

struct GS_EmailDelRet : public GS_EmailHead
{
    __SINT64(nEmailID);
    __UCHAR(bRet);
    __SLONG(nNewEmallCount);
};

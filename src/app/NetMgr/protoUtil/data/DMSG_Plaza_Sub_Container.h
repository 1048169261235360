// Container messages: root 2, main 9.
// Input of the rule generator (rulegen); not compiled.

struct GS_ContainerHead : public GS_PlazaHead
{
};

struct ContainerItem
{
    __ULONG(nGoodsID);
    __ULONG(nNums);
};

// The goods of one container.
struct GS_ContainerInfo : public GS_ContainerHead
{
    __SINT64(nActorDBID);
    __UCHAR(btContainerID);
    __USHORT(sContainerCount);
    __USHORT(sContainerSize);
    __STRUCTBUFF(ContainerItem, packet, sContainerCount, sContainerSize);
};

// One changed count.
struct GS_ContainerChange : public GS_ContainerHead
{
    __SINT64(nActorDBID);
    __UCHAR(btContainerID);
    __SLONG(uContainerData);
    __SLONG(nNums);
};

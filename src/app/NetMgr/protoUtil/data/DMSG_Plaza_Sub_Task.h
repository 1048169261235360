// Task messages: root 2, main 10. The client carries these rules but uses none.
// Input of the rule generator (rulegen); not compiled.

struct GS_TaskHead : public GS_PlazaHead
{
};

struct GS_TaskFinish : public GS_TaskHead
{
    // lTaskListID is the one field the single finish adds to the header; GS_TaskFinishAll has no
    // body, as it names no particular task.
    __SLONG(lTaskListID);
};

struct GS_TaskFinishAll : public GS_TaskHead
{
};

struct GS_TaskChange : public GS_TaskHead
{
    __SLONG(lTaskListID);
    __SINT64(uNowFinish);
    __SINT64(uReceiveFinish);
};

// Repeats the three fields of GS_TaskChange without inheriting GS_TaskHead, since records in a
// list carry no message header.
struct TaskItem
{
    __SLONG(lTaskListID);
    __SINT64(uNowFinish);
    __SINT64(uReceiveFinish);
};

struct GS_TaskInfo : public GS_TaskHead
{
    __USHORT(sItemSize);
    __USHORT(sTaskCount);
    // The arguments run count first, then size, though the fields above are declared size first.
    // MSG_VARIABLE_PARTS repeats them in lower case, staskcount and sitemsize, so rename in both
    // places.
    __STRUCTBUFF(TaskItem, task, sTaskCount, sItemSize);
};

struct TaskViewItem
{
    __UCHAR(btType);
    __SLONG(sTaskListID);
    __SLONG(sTaskID);
    __SLONG(sGroupID);
    __STCHARS(szGroupName, 32);
    __SLONG(sGroupSortID);
    __ULONG(nPicID);
    __STCHARS(szName, 32);
    __SINT64(uFinishTimes);
    __STCHARS(szChildName, 32);
    __STCHARS(szTips, 64);
    __SLONG(nRewardGold);
    __SLONGS(nRewardGoodsID, 4);
    __SLONGS(nRewardGoodsNum, 4);
    __ULONG(uProcessParam0);
    __ULONG(uProcessParam1);
    __USHORT(uFuncType);
    __ULONG(uFuncParam0);
    __ULONG(uFuncParam1);
};

struct GS_TaskView : public GS_TaskHead
{
    __UCHAR(btType);
    __USHORT(uCount);
    __USHORT(uItemSize);
    __STRUCTBUFF(TaskViewItem, data, uCount, uItemSize);
};

struct GS_TaskAdd : public GS_TaskHead
{
    // From here on the fields match TaskViewItem in type, name and order. Change both together if
    // an added task is to stay readable like a listed one.
    __UCHAR(btType);
    __SLONG(sTaskListID);
    __SLONG(sTaskID);
    __SLONG(sGroupID);
    __STCHARS(szGroupName, 32);
    __SLONG(sGroupSortID);
    __ULONG(nPicID);
    __STCHARS(szName, 32);
    __SINT64(uFinishTimes);
    __STCHARS(szChildName, 32);
    __STCHARS(szTips, 64);
    __SLONG(nRewardGold);
    __SLONGS(nRewardGoodsID, 4);
    __SLONGS(nRewardGoodsNum, 4);
    __ULONG(uProcessParam0);
    __ULONG(uProcessParam1);
    __USHORT(uFuncType);
    __ULONG(uFuncParam0);
    __ULONG(uFuncParam1);
};

// The task family and the other rules that no message binds. The client gives them no ids;
// bound here under ids of the test's own, they must still go through the codec and back.

#include "RoundTrip.h"

namespace catalogue_test {
namespace {

// Binds rules that have no entry in the shared table, so that run and runAll can send them like
// any other message. The ids exist for these tests alone and mean nothing outside them.
class UnboundRoundTrip : public CatalogueRoundTrip {
protected:
    void SetUp() override
    {
        // All the names share one main id, so the sub id has to tell them apart: GS_TaskFinish
        // gets 1, GS_TaskInfo 4 and GS_SignSetFreeVideoOrder, the last, 16.
        std::uint32_t sub = 1;
        for (const char* name : {"GS_TaskFinish", "GS_TaskFinishAll", "GS_TaskChange", "GS_TaskInfo", "GS_TaskView",
                                 "GS_TaskAdd", "GlobalConfig", "SignRewardMulit", "GS_VipInfo",
                                 "GS_GoodsDropBoxInfo", "GS_ResetPwd", "GS_Feedback", "SLogin_ResetPwd",
                                 "SLogin_ResetPwdRet", "GS_MallSetFreeVideo", "GS_SignSetFreeVideoOrder"}) {
            // Once a name gets ids in the shared table it no longer belongs in this list. A fatal
            // failure in SetUp also keeps the test body from running.
            ASSERT_EQ(findMsgBinding(name), nullptr) << name << " has ids of its own";
            // Both ends need the same name under the same ids, since one encodes what the other
            // decodes.
            for (Peer* peer : {&client, &server}) {
                ASSERT_TRUE(peer->bindUnbound(name, GS_PLAZA_MSGID::GS_PLAZA_MSGID_TASK, sub)) << name;
            }
            ++sub;
        }
        // Ties the count-0 fields, such as the task list, to the fields that count them. The whole
        // table is declared on both peers, not just the parts of the rules bound above.
        for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
            for (Peer* peer : {&client, &server}) {
                ASSERT_TRUE(peer->facade().addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey));
            }
        }
    }
};

// Two values sit at a limit: nPicID is 2^32 - 1, the largest unsigned 32-bit value, and
// uFinishTimes is 2^63 - 1. The id also sets sTaskID to ten times itself, so records that changed
// places would be noticed.
json taskView(int id)
{
    return {{"btType", 1}, {"sTaskListID", id}, {"sTaskID", id * 10}, {"sGroupID", 3}, {"szGroupName", "每日任务"},
            {"sGroupSortID", 1}, {"nPicID", 4294967295U}, {"szName", "通关"}, {"uFinishTimes", 9223372036854775807LL},
            {"szChildName", "第一章"}, {"szTips", "通关任意关卡"}, {"nRewardGold", 100},
            {"nRewardGoodsID", {3001, 3002}}, {"nRewardGoodsNum", {1, 2}}, {"uProcessParam0", 1},
            {"uProcessParam1", 2}, {"uFuncType", 3}, {"uFuncParam0", 4}, {"uFuncParam1", 5}};
}

TEST_F(UnboundRoundTrip, TaskMessages)
{
    // The same fields serve as the whole body of GS_TaskChange and as one record of GS_TaskInfo.
    // 1234567890123456789 is odd and above 2^53, so a detour through a double would change it; -1
    // checks the sign.
    const json item = {{"lTaskListID", 9}, {"uNowFinish", 1234567890123456789LL}, {"uReceiveFinish", -1}};
    // GS_TaskInfo is tried with a bare object, a list of two and no record at all. The second
    // record of the list sets just its id and leaves the other fields to their default.
    const std::vector<RoundTripCase> cases = {
        {"finish", "GS_TaskFinish", {{"lTaskListID", 9}}},
        {"finish all", "GS_TaskFinishAll", json::object()},
        {"progress", "GS_TaskChange", item},
        {"one task travels as a single record", "GS_TaskInfo", {{"sItemSize", 20}, {"sTaskCount", 1}, {"Task", item}}},
        {"tasks", "GS_TaskInfo", {{"staskcount", 2}, {"task", {item, {{"ltasklistid", 10}}}}}},
        {"no task", "GS_TaskInfo", {{"staskcount", 0}}, {}, {"task"}},
        {"one task entry", "GS_TaskView", {{"bttype", 1}, {"ucount", 1}, {"data", {taskView(1)}}}},
        {"task entries", "GS_TaskView", {{"ucount", 3}, {"data", {taskView(1), taskView(2), taskView(3)}}}},
        {"new task", "GS_TaskAdd", taskView(4)},
    };
    runAll(cases);
}

TEST_F(UnboundRoundTrip, SharedRecordsAndRulesNoProxyBinds)
{
    // GS_GoodsDropBoxInfo carries two lists with a count each, here 1 and 2, so mixing up the
    // counts would break the case. 4294967295 has to come back unsigned and 10^18 needs more than
    // 32 bits.
    const std::vector<RoundTripCase> cases = {
        {"global configuration", "GlobalConfig",
         {{"uValidateRewardGold", 10}, {"uGoldChangeGoodsID", 1}, {"szServiceTelephone", "400-000-0000"},
          {"szServiceNixiew", "客服"}, {"uAddFriendPlayGameCount", 3}, {"uAddFriendRechargeRMB", 6},
          {"uCertificationRewardGold", 4294967295U}}},
        {"sign-in multiplier", "SignRewardMulit", {{"uMultiple", 2}, {"uNeedVipLevel", 3}}},
        {"VIP levels", "GS_VipInfo",
         {{"uitemcount", 2}, {"uitemsize", 12},
          {"data", {{{"nlevel", 1}, {"i64needexp", 100}}, {{"nlevel", 2}, {"i64needexp", 1000000000000000000LL}}}}}},
        {"drop boxes", "GS_GoodsDropBoxInfo",
         {{"udropboxitemcount", 1}, {"udropboxgoodsitemcount", 2},
          {"data1", {{"ndropboxid", 5}, {"ucount", 1}}},
          {"data2", {{{"udropgoodstype", 1}, {"ndropmincount", 1}, {"ndropmaxcount", 3}},
                     {{"udropgoodstype", 2}, {"ndropmincount", -1}, {"ndropmaxcount", 0}}}}}},
        {"password reset", "GS_ResetPwd", {{"Password", "新密码"}, {"Phone", "13800138000"}, {"szVerification", "12345678"}}},
        {"feedback", "GS_Feedback", {{"md5pic_1", std::string(33, 'a')}, {"MD5PIC_5", std::string(32, 'b')}}},
        {"login-server password reset", "SLogin_ResetPwd", {{"phone", "1"}, {"password", "p"}}},
        {"login-server password reset result", "SLogin_ResetPwdRet", {{"bOK", 1}}},
        {"free-video order", "GS_MallSetFreeVideo", {{"nRID", 1}, {"szOrder", "order"}, {"nSDKID", 2}}},
        {"sign-in video order", "GS_SignSetFreeVideoOrder", {{"szOrder", "order"}, {"nSDKID", 2}}},
    };
    runAll(cases);
}

} // namespace
} // namespace catalogue_test

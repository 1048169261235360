/*
 * Builds the message facade in three passes, first the bindings from the table, then a record rule
 * for each catalogue name without one, and last the variable parts, which name the rule they
 * belong to; SceneServer hands the result to its FakeGameServer base.
 */
#include "SceneServer.h"

#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"

namespace battle_test {

std::unique_ptr<ProtoMsgUtil> serverFacade()
{
    auto options = ProtoAllMsgUtil::defaultOptions();
    options.logReloads = false;
    auto facade = ProtoAllMsgUtil::create(std::move(options));
    for (const MsgBinding& binding : MSG_BINDINGS) {
        facade->bind(binding.name, binding.root, binding.main, binding.sub);
    }
    for (const auto& [name, table] : facade->g_proto()) {
        if (!findMsgBinding(name)) {
            facade->buildRule(name);
        }
    }
    for (const MsgVariablePart& part : MSG_VARIABLE_PARTS) {
        facade->addDetail(part.rule, part.kind, part.key, part.countKey, part.sizeKey);
    }
    return facade;
}

SceneServer::SceneServer() : login_test::FakeGameServer(serverFacade()) {}

} // namespace battle_test

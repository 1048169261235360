/*
 * Creates codec facades with their rule tables already loaded and publishes one of them through
 * ModleUtil under kModuleName. The factory that global() registers chains defaultOptions() into
 * create(), and the free API_ReLoad goes through that same shared facade.
 */
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"

#include "app/NetMgr/shareDefine.h"
#include "engine/base/ErrorBoundary.h"
#include "utils/ModleUtil.h"

std::unique_ptr<ProtoMsgUtil> ProtoAllMsgUtil::create(ProtoMsgUtil::Options options)
{
    auto facade = std::make_unique<ProtoMsgUtil>(std::move(options));
    if (!facade->read_batch()) {
        engine::fail("ProtoAllMsgUtil:create failed: a rule module cannot be loaded (see the line before)");
    }
    return facade;
}

ProtoMsgUtil::Options ProtoAllMsgUtil::defaultOptions()
{
    ProtoMsgUtil::Options options;
    options.protoRoots.push_back(ProtoMsgUtil::shippedProtoRoot());
    for (const ProtoFile& file : PROTO_PATH::FILE) {
        options.modules.emplace_back(file.module);
    }
    return options;
}

ProtoMsgUtil& ProtoAllMsgUtil::global()
{
    // The initialiser of a function-local static runs once, so the factory is defined before the
    // first require and not again on later calls.
    static const bool defined = [] {
        ModleUtil::define<ProtoMsgUtil>(kModuleName, [] { return create(defaultOptions()); });
        return true;
    }();
    (void)defined;
    return ModleUtil::require<ProtoMsgUtil>(kModuleName);
}

std::optional<std::map<std::string, ProtoMsgUtil::RuleTable>> API_ReLoad(std::string_view module)
{
    return ProtoAllMsgUtil::global().API_ReLoad(module);
}

#pragma once

#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Builds the codec facade with its rule modules loaded, and keeps the program-wide one.
class ProtoAllMsgUtil {
public:
    static constexpr const char* kModuleName = "app.NetMgr.protoUtil.ProtoMsgUtil";

    // A facade with every module of the options loaded. A module that cannot be loaded fails
    // loudly, naming the module: the client cannot talk to the server without it.
    static std::unique_ptr<ProtoMsgUtil> create(ProtoMsgUtil::Options options);
    // The shipped rule modules of the message catalogue from the shipped folder.
    static ProtoMsgUtil::Options defaultOptions();
    // The program-wide facade, built with defaultOptions on first use.
    static ProtoMsgUtil& global();
};

// Loads a rule module afresh through the program-wide facade and answers its rule tables.
std::optional<std::map<std::string, ProtoMsgUtil::RuleTable>> API_ReLoad(std::string_view module);

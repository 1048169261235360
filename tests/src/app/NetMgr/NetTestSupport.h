/*
 * Supplies the fixture paths, a loaded ProtoMsgUtil and a one-call encoder to the net tests;
 * fixtureFacade must come back non-null before its facade is given to encoded.
 */
#pragma once

#include "app/NetMgr/protoUtil/ProtoMsgUtil.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace net_test {

inline std::filesystem::path fixtureProtoRoot() { return std::filesystem::path(NETMGR_FIXTURES_DIR) / "proto"; }
inline std::filesystem::path fixtureUpdateRoot()
{
    return std::filesystem::path(NETMGR_FIXTURES_DIR) / "proto_update";
}

// A facade over the fixture rule modules, loaded.
inline std::unique_ptr<ProtoMsgUtil> fixtureFacade(std::vector<std::string> modules = {"PROTO_Test_Main"})
{
    ProtoMsgUtil::Options options;
    options.protoRoots = {fixtureProtoRoot()};
    options.modules = std::move(modules);
    options.logReloads = false;
    auto facade = std::make_unique<ProtoMsgUtil>(std::move(options));
    // A batch that fails gives null, never a half-loaded facade.
    if (!facade->read_batch()) {
        return nullptr;
    }
    return facade;
}

using Bytes = std::vector<std::uint8_t>;

// Encodes a bound message into bytes; empty when encoding fails.
inline Bytes encoded(ProtoMsgUtil& facade, const std::string& name, const nlohmann::json& values)
{
    Bytes bytes;
    const bool ok = facade.encode(name, values,
                                  [&](const std::uint8_t* buffer, std::size_t length) { bytes.assign(buffer, buffer + length); });
    // A message without fields still has its head, so an empty result can only mean failure.
    return ok ? bytes : Bytes{};
}

} // namespace net_test

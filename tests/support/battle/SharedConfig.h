#pragma once

#include "app/ConfigMgr/ConfigMgr.h"

namespace battle_harness {

// The shipped tables, loaded once for the whole test program, with a loopback server entry.
inline ConfigMgr& sharedConfig()
{
    static ConfigMgr config;
    static const bool selected = [] {
        ServerInfo entry;
        entry.name = "loopback";
        entry.ipAddr = "127.0.0.1";
        entry.port = 47001;
        entry.icon_url = "http://127.0.0.1:47002/icon/";
        config.setAddrInfo(entry);
        return true;
    }();
    (void)selected;
    return config;
}

} // namespace battle_harness

#pragma once

#include "app/ConfigMgr/TableDataConfig.h"

// The client halves: names, texts, resource, animation, bone and sound names. Never changes
// after loading.
class ClientDataConfig : public TableDataConfig {
public:
    ClientDataConfig();
};

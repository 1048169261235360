/*
 * Names the client half for its base class and adds nothing else.
 */
#include "app/ConfigMgr/ClientDataConfig.h"

ClientDataConfig::ClientDataConfig()
    : TableDataConfig("ClientDataConfig")
{
}

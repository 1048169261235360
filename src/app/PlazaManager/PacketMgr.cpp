/*
 * Its constructor wires up the bag; server data then reaches the model through the proxy.
 */
#include "app/PlazaManager/PacketMgr.h"

#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(PacketMgr, IScript)

PacketMgr::PacketMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_PACKAGE);
    _model = std::make_unique<PacketModel>(services.clock);
    // Comes last because it keeps a reference to the model.
    _proxy = std::make_unique<PacketProxy>(services.socket, services.proto, *_model);
}

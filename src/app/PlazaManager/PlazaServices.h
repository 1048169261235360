#pragma once

#include "app/PlazaManager/PlazaClock.h"
#include "app/PlazaManager/PlazaScreens.h"

class ConfigMgr;
class EventMgr;
class PopMgr;
class ProtoMsgUtil;
class SceneMgr;
class SocketProxy;

// What a lobby feature manager is built with: the connection and the codec for its proxy,
// the design tables, the event bus and the scenes, the lobby's pop-up manager with the screen table, and the device clock.
// All outlive the features.
struct PlazaServices {
    SocketProxy& socket;
    ProtoMsgUtil& proto;
    ConfigMgr& configMgr;
    EventMgr& eventMgr;
    SceneMgr& sceneMgr;
    PopMgr& popMgr;
    const PlazaScreens& screens;
    PlazaClock clock;
};

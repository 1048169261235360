/*
 * Turns equipment requests into lobby messages, and the replies into model changes followed by
 * events. A request only sends: the model keeps its old state until onMessage gets the matching
 * reply, stores what it brings and then fires the event, so a listener that reads the model sees
 * the new state. Three flags hold back a second upgrade, merge or unlock until the first is
 * answered. The manager at the end builds the model, then the proxy that refers to it.
 */
#include "app/PlazaManager/EquipMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PopMgr/PopDefine.h"
#include "engine/base/Log.h"

#include <charconv>

KIND_DEFINE(EquipProxy, PlazaFeatureProxy)
KIND_DEFINE(EquipMgr, IScript)

EquipProxy::EquipProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, EquipModel& model)
    : PlazaFeatureProxy(socket, proto), _eventMgr(eventMgr), _model(model)
{
    setUp({"GS_PLAZA_EQUIP_NOR_S2C_EQUIPINFO", "GS_PLAZA_EQUIP_REQ_C2S_MODIFY", "GS_PLAZA_EQUIP_ACK_C2S_MODIFY",
           "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE",
           "GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE", "GS_PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE",
           "GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE",
           "GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE", "GS_PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE",
           "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK", "GS_PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK",
           "GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", "GS_PLAZA_EQUIP_ACK_SET_WAR_PROP"},
          {"sGunInfo", "sEquip"});
}

// pending is one of the proxy's three flags, passed by reference so that one test and update serve
// each kind. False means nothing was sent; onMessage clears the flag when a reply comes.
bool EquipProxy::sendOnce(bool& pending, const char* what, const std::string& name, const nlohmann::json& values)
{
    if (pending) {
        engine::logInfo("EquipProxy:%s the last one has had no reply yet; not sent again", what);
        return false;
    }
    send(name, values);
    // Set after send: if send throws, the flag stays clear and the request can be tried again.
    pending = true;
    return true;
}

void EquipProxy::useEquip(std::int64_t modifyType, std::int64_t slot, std::int64_t uniqueId)
{
    send("GS_PLAZA_EQUIP_REQ_C2S_MODIFY", {{"nmodifytype", modifyType}, {"nequiptype", slot}, {"nuniqueid", uniqueId}});
}

bool EquipProxy::updateGun(std::int64_t uniqueId)
{
    // updateGun2 and updateEquip use the same flag, so a weapon upgrade under way also holds back
    // a piece upgrade.
    return sendOnce(_upgradePending, "updateGun", "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UPGRADE", {{"nuniqueid", uniqueId}});
}

bool EquipProxy::updateGun2(std::int64_t heroUniqueId, std::int64_t weaponUniqueId)
{
    return sendOnce(_upgradePending, "updateGun2", "GS_PLAZA_EQUIP_REQ_C2S_SUB_WEAPON_UPGRADE",
                    {{"nherouid", heroUniqueId}, {"nweaponuid", weaponUniqueId}});
}

bool EquipProxy::updateEquip(std::int64_t uniqueId)
{
    return sendOnce(_upgradePending, "updateEquip", "GS_PLAZA_EQUIP_REQ_C2S_EQUIP_UPGRADE", {{"nuniqueid", uniqueId}});
}

bool EquipProxy::composeEquip(std::int64_t uniqueId1, std::int64_t uniqueId2, std::int64_t uniqueId3)
{
    return sendOnce(_composePending, "composeEquip", "GS_PLAZA_EQUIP_REQ_C2S_EQUIP_COMPOSE",
                    {{"nuniqueid1", uniqueId1}, {"nuniqueid2", uniqueId2}, {"nuniqueid3", uniqueId3}});
}

bool EquipProxy::unLockGun(std::int64_t weaponId, std::int64_t unlockType, std::string_view itemId)
{
    std::int64_t item = 0;
    const auto [end, error] = std::from_chars(itemId.data(), itemId.data() + itemId.size(), item);
    // The whole text must be a number: "1203" gives 1203, while "12a" parses as 12 but stops
    // before the end, so it is sent as 0.
    if (error != std::errc() || end != itemId.data() + itemId.size()) {
        item = 0;
    }
    return sendOnce(_unlockPending, "unLockGun", "GS_PLAZA_EQUIP_REQ_C2S_WEAPON_UNLOCK",
                    {{"nweaponid", weaponId}, {"nunlocktype", unlockType}, {"nitemid", item}});
}

void EquipProxy::userProp(std::int64_t propId, std::int64_t timeLimit)
{
    send("GS_PLAZA_EQUIP_REQ_SET_WAR_PROP", {{"npropid", propId}, {"ntimelimit", timeLimit}});
}

void EquipProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_EQUIP) {
        return;
    }
    namespace E = MyEvent::HALL_EQUIP_EVENT;
    using namespace GS_PLAZA_EQUIP_MSG;
    const auto fire = [&](std::string_view event) {
        _eventMgr.fireAllEventByIDWithoutTarget(event, EventArgs{EventValue(data)});
    };
    switch (sub) {
    case PLAZA_EQUIP_NOR_S2C_EQUIPINFO:
        _model.genEquipInfo(data);
        // Pushed after every lobby login: nothing sent before it will be answered.
        _upgradePending = _composePending = _unlockPending = false;
        break;
    case PLAZA_EQUIP_ACK_C2S_MODIFY:
        _model.setEquipData(data);
        fire(E::CHANGE_EQUIPDATA);
        break;
    case PLAZA_EQUIP_ACK_S2C_WEAPON_UPGRADE:
        // Cleared before the event and whatever the result code, so a refused upgrade does not
        // block the next one and a listener can send again at once.
        _upgradePending = false;
        _model.updateGun(data);
        fire(E::UPDATE_GUN);
        break;
    case PLAZA_EQUIP_ACK_S2C_EQUIP_UPGRADE:
        _upgradePending = false;
        _model.updateEquip(data);
        fire(E::UPDATE_GUN);
        break;
    case PLAZA_EQUIP_ACK_S2C_SUB_WEAPON_UPGRADE:
        _upgradePending = false;
        _model.updateGun2(data);
        fire(E::UPDATE_GUN);
        break;
    case PLAZA_EQUIP_ACK_S2C_EQUIP_COMPOSE:
        _composePending = false;
        _model.composeEquip(data);
        fire(E::UPDATE_COMPOSE);
        break;
    case PLAZA_EQUIP_ACK_S2C_WEAPON_UNLOCK:
        // No model call follows here: the unlock reply goes to the listeners alone.
        _unlockPending = false;
        fire(E::UNLOCK_WEAPON);
        break;
    case PLAZA_EQUIP_ACK_S2C_SET_WAR_PROP:
        _model.setPropInfo(data);
        fire(E::SET_PROP_INFO);
        break;
    default:
        break;
    }
}

EquipMgr::EquipMgr(const PlazaServices& services, EquipModel::Links links)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_EQUIPS);
    // links is moved into the model and must not be read after this line.
    _model = std::make_unique<EquipModel>(services.configMgr, std::move(links));
    // The proxy keeps a reference to the model, so the model must exist first; as the later member
    // the proxy is also destroyed first.
    _proxy = std::make_unique<EquipProxy>(services.socket, services.proto, services.eventMgr, *_model);
}

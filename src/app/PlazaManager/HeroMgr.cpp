/*
 * Keeps the player's heroes and their weapons, and exchanges hero messages with the lobby. Each
 * list reply rebuilds the records from JSON, adds the skill from the design tables and notes the
 * time of arrival. The lookups by unique id hand out shared pointers to these same records, so a
 * change made through one is seen by the other holders. Selecting and unlocking only send a
 * request: the current hero changes when the select reply comes, and a new hero appears with the
 * next list.
 */
#include "app/PlazaManager/HeroMgr.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PlazaRecord.h"
#include "app/ResMgr/ResMgr.h"

#include <algorithm>

KIND_DEFINE(HeroModel, IScript)
KIND_DEFINE(HeroProxy, PlazaFeatureProxy)
KIND_DEFINE(HeroMgr, IScript)

namespace {

using R = PlazaRecord;

// The second element of a list cell, or 0.
std::int64_t secondOf(const nlohmann::json* cell)
{
    // [1, 205] gives 205; a missing, shorter or non-list cell gives 0.
    if (cell == nullptr || !cell->is_array() || cell->size() < 2) {
        return 0;
    }
    return R::wholeOf((*cell)[1]).value_or(0);
}

} // namespace

HeroModel::HeroModel(const ConfigMgr& config, PlazaClock clock) : _config(config), _clock(std::move(clock)) {}

void HeroModel::setHeroData(const nlohmann::json& message)
{
    _curHeroId = R::wholeOr(message, "nherouniqueid");
    // The whole list anew: a shorter list must not leave heroes of the last one behind.
    _ownHeroList.clear();
    // One arrival time for the whole list, from which getTryTime counts down.
    const std::int64_t received = now();
    // A negative count becomes 0 and one that is too large becomes kMaxHeroes, whatever the
    // message claims.
    const std::int64_t count = std::clamp<std::int64_t>(R::wholeOr(message, "nnumhero"), 0, kMaxHeroes);
    R::eachOfArray(message, "nheros", count, [&](std::size_t, const nlohmann::json& entry) {
        auto hero = std::make_shared<HeroRecord>();
        hero->nid = R::wholeOr(entry, "nid");
        hero->nuniqueid = R::wholeOr(entry, "nuniqueid");
        hero->nalivesec = R::wholeOr(entry, "nalivesec");
        hero->ncountdate = received;
        // A hero the client table lacks (the start-up list names one) has no skill to show.
        const ConfigTable* rows = _config.getClientTable("unit_hero");
        const auto row = rows != nullptr ? rows->find(hero->nid) : ConfigTable::const_iterator{};
        if (rows != nullptr && row != rows->end()) {
            const auto cell = row->second.find("skill_active");
            hero->skillid = cell != row->second.end() ? secondOf(&*cell) : 0;
        }
        if (hero->skillid != 0) {
            // A skill for which no local icon is found gets an empty path.
            hero->skillBigImg = ResMgr::getLocalRes(_config, ResType::SKILL_ICON, hero->skillid).value_or("");
        }
        // Read before the weapons, because the loop below compares each one with it.
        hero->nweaponuniqueid = R::wholeOr(entry, "nweaponuniqueid");
        const std::int64_t weapons = std::clamp<std::int64_t>(R::wholeOr(entry, "nnumweapon"), 0, kMaxWeapons);
        R::eachOfArray(entry, "nweapons", weapons, [&](std::size_t, const nlohmann::json& item) {
            auto weapon = std::make_shared<WeaponRecord>();
            weapon->nid = R::wholeOr(item, "nid");
            weapon->nuniqueid = R::wholeOr(item, "nuniqueid");
            weapon->nlevel = R::wholeOr(item, "nlevel");
            // The hero message calls the weapon's seconds nalivesec, where the equipment message
            // says nvalidsec.
            weapon->nvalidsec = R::wholeOr(item, "nalivesec");
            weapon->ncountdate = received;
            if (weapon->nuniqueid == hero->nweaponuniqueid) {
                // The same record as the one in nweapons, so a level patched in that list shows on
                // the worn weapon. With no match wearweapon stays unset.
                hero->wearweapon = weapon;
            }
            hero->nweapons.push_back(std::move(weapon));
        });
        _ownHeroList.push_back(std::move(hero));
    });
}

void HeroModel::changeUserHero(const nlohmann::json& reply)
{
    // Only a result of 0 switches the hero; a reply without nres reads as -1 and leaves the
    // current one.
    if (R::wholeOr(reply, "nres", -1) == 0) {
        _curHeroId = R::wholeOr(reply, "nherouniqueid");
    }
}

void HeroModel::reset()
{
    _curHeroId = 0;
    _ownHeroList.clear();
}

std::shared_ptr<HeroRecord> HeroModel::getHeroByUniqueid(std::int64_t uniqueId) const
{
    const auto it = std::find_if(_ownHeroList.begin(), _ownHeroList.end(),
                                 [uniqueId](const auto& hero) { return hero->nuniqueid == uniqueId; });
    return it != _ownHeroList.end() ? *it : nullptr;
}

std::shared_ptr<HeroRecord> HeroModel::getHeroByid(std::int64_t heroId) const
{
    // The first hero with this design id wins if the list holds more than one.
    const auto it = std::find_if(_ownHeroList.begin(), _ownHeroList.end(),
                                 [heroId](const auto& hero) { return hero->nid == heroId; });
    return it != _ownHeroList.end() ? *it : nullptr;
}

std::shared_ptr<WeaponRecord> HeroModel::getHeroGuns() const
{
    const std::shared_ptr<HeroRecord> hero = getCurHeroInfo();
    return hero ? hero->wearweapon : nullptr;
}

std::shared_ptr<WeaponRecord> HeroModel::getHeroGuns(std::int64_t heroId) const
{
    if (const std::shared_ptr<HeroRecord> hero = getHeroByid(heroId)) {
        return hero->wearweapon;
    }
    // For a hero that is not owned: a fresh record with only the default weapon's design id set,
    // tied to no list, so changes to it do not reach the model.
    auto picture = std::make_shared<WeaponRecord>();
    picture->nid = _config.getClientInt("unit_hero", heroId, "weapon_default").value_or(0);
    return picture;
}

std::vector<std::shared_ptr<WeaponRecord>> HeroModel::getHeroWeapon(std::int64_t heroUniqueId) const
{
    const std::shared_ptr<HeroRecord> hero = getHeroByUniqueid(heroUniqueId);
    // The vector is a copy, but its pointers lead to the hero's own records.
    return hero ? hero->nweapons : std::vector<std::shared_ptr<WeaponRecord>>{};
}

std::shared_ptr<WeaponRecord> HeroModel::getHeroWeaponData(std::int64_t heroUniqueId, std::int64_t weaponUniqueId) const
{
    for (const std::shared_ptr<WeaponRecord>& weapon : getHeroWeapon(heroUniqueId)) {
        if (weapon->nuniqueid == weaponUniqueId) {
            return weapon;
        }
    }
    return nullptr;
}

std::map<std::string, double> HeroModel::getHeroAttr(std::int64_t heroId) const
{
    std::map<std::string, double> attributes;
    const ConfigTable* heroes = _config.getServerTable("unit_hero");
    const auto row = heroes != nullptr ? heroes->find(heroId) : ConfigTable::const_iterator{};
    // Each key gets an entry, with 0 for a missing row or a cell that is not a number, so callers
    // find the full set.
    for (const char* key : DEFINE::constPropID) {
        double value = 0;
        if (heroes != nullptr && row != heroes->end()) {
            const auto cell = row->second.find(key);
            if (cell != row->second.end() && cell->is_number()) {
                value = cell->get<double>();
            }
        }
        attributes[key] = value;
    }
    return attributes;
}

std::int64_t HeroModel::getTryTime(std::int64_t heroId) const
{
    const std::shared_ptr<HeroRecord> hero = getHeroByid(heroId);
    if (!hero) {
        return 0;
    }
    // -1 stands for a hero without a countdown, apart from 0 for one that is not owned or has run
    // out.
    if (hero->nalivesec <= 0) {
        return -1;
    }
    // 3600 seconds received at time 1000 leave 3000 at time 1600; from 4600 on the result stays 0.
    return std::max<std::int64_t>(0, hero->nalivesec - (now() - hero->ncountdate));
}

HeroProxy::HeroProxy(SocketProxy& socket, ProtoMsgUtil& proto, EventMgr& eventMgr, HeroModel& model)
    : PlazaFeatureProxy(socket, proto), _eventMgr(eventMgr), _model(model)
{
    setUp({"GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST", "GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST",
           "GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", "GS_PLAZA_HERO_ACK_S2C_SELECT_HERO",
           "GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", "GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO",
           "GS_PLAZA_HERO_NOR_S2C_UNLOCK_NEW_HERO"},
          {"sWeaponInfo", "sHeroInfo"});
}

void HeroProxy::useHero(std::int64_t heroUniqueId)
{
    send("GS_PLAZA_HERO_REQ_C2S_SELECT_HERO", {{"nherouniqueid", heroUniqueId}});
}

bool HeroProxy::unLockHero(std::int64_t heroId)
{
    if (_unlockPending) {
        return false;
    }
    send("GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO", {{"nheroid", heroId}});
    // Set after send, so a send that throws leaves the next try open. Both the unlock reply and a
    // new hero list clear it.
    _unlockPending = true;
    return true;
}

void HeroProxy::reqMyHeroInfo() { send("GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST"); }

void HeroProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root != CMD_ROOT::CMDROOT_PLAZA_MSG || main != GS_PLAZA_MSGID::GS_PLAZA_MSGID_HERO) {
        return;
    }
    using namespace GS_PLAZA_HERO_MSG;
    switch (sub) {
    case PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST:
        _model.setHeroData(data);
        // A new list (after a login too) answers whatever was on its way.
        _unlockPending = false;
        break;
    case PLAZA_HERO_ACK_S2C_SELECT_HERO:
        _model.changeUserHero(data);
        // Fired without data and whatever the result code; a listener has to read the current hero
        // from the model.
        _eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_EQUIP_EVENT::EQUIP_CHANGE_HERO);
        break;
    case PLAZA_HERO_ACK_S2C_UNLOCK_HERO:
        _unlockPending = false;
        // The whole reply goes to the listeners and the hero list is left as it was; the list
        // reply is what adds the hero.
        _eventMgr.fireAllEventByIDWithoutTarget(MyEvent::HALL_EQUIP_EVENT::UNLOCK_HERO_ASK, EventArgs{EventValue(data)});
        break;
    default:
        break;
    }
}

HeroMgr::HeroMgr(const PlazaServices& services)
    : _model(std::make_unique<HeroModel>(services.configMgr, services.clock)),
      _proxy(std::make_unique<HeroProxy>(services.socket, services.proto, services.eventMgr, *_model))
{
}

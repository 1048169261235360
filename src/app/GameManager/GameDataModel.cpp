/*
 * Turns an enter-stage reply into the stage data and feeds its waves to the cache proxy. genData
 * reads everything into a fresh model through a Reader that remembers the first fault, and
 * replaces the current data only when there was none. genWaveCaches then works from the accepted
 * fields and relies on the index checks made during reading. genRoleData is a separate step that
 * builds the hero's record from the same fields, so it needs a successful genData before it.
 */
#include "app/GameManager/GameDataModel.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/GameManager/GameCacheData/MonstorCacheProxy.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/platform/Random.h"

#include <map>
#include <string>
#include <utility>

using nlohmann::json;

namespace {

// Why a reply was refused; the first fault found wins.
struct Reader {
    std::string fault;

    bool ok() const { return fault.empty(); }
    void refuse(std::string why)
    {
        if (fault.empty()) {
            fault = std::move(why);
        }
    }

    // Only integers pass: 3 is accepted, while 3.0 and "3" are refused. The 0 returned on failure
    // cannot be told from a real 0 except through ok().
    std::int64_t number(const json& record, const char* key, const char* where)
    {
        const auto found = record.is_object() ? record.find(key) : record.end();
        if (found == record.end() || !found->is_number_integer()) {
            refuse(std::string(where) + " has no number " + key);
            return 0;
        }
        return found->get<std::int64_t>();
    }

    // The first `count` records of a list field; a list of one may stand as the bare record.
    std::vector<const json*> records(const json& record, const char* key, std::int64_t count, const char* where)
    {
        std::vector<const json*> out;
        // A count of 0 is valid without the field being there at all. It is also what number()
        // returns for a missing count, so such a list is read as empty while the fault stands.
        if (count <= 0) {
            if (count < 0) {
                refuse(std::string(where) + " counts " + std::to_string(count) + " " + key);
            }
            return out;
        }
        const auto found = record.is_object() ? record.find(key) : record.end();
        if (found != record.end() && found->is_object()) {
            out.push_back(&*found);
        } else if (found != record.end() && found->is_array()) {
            for (const json& entry : *found) {
                // Entries beyond the count are ignored: with a count of 3, an array of five gives
                // its first three and an array of two is refused.
                if (static_cast<std::int64_t>(out.size()) == count) {
                    break;
                }
                out.push_back(&entry);
            }
        }
        if (static_cast<std::int64_t>(out.size()) < count) {
            refuse(std::string(where) + " counts " + std::to_string(count) + " " + key + " but holds " +
                   std::to_string(out.size()));
            // Callers get either exactly `count` records or none, not a partial list.
            out.clear();
        }
        // The pointers lead into the reply itself, which must outlive them.
        return out;
    }
};

// No config, no such cell or a cell that is not a list all give an empty result, which
// genWaveCaches turns into a born position of -1.
std::vector<std::int64_t> bornPointsOf(const ConfigMgr* config, std::int64_t waveID)
{
    std::vector<std::int64_t> points;
    const json* cell = config != nullptr ? config->getClientProp("stage_wave", waveID, "born_point") : nullptr;
    if (cell != nullptr && cell->is_array()) {
        for (const json& point : *cell) {
            if (point.is_number_integer()) {
                points.push_back(point.get<std::int64_t>());
            }
        }
    }
    return points;
}

// Takes the values as the reply holds them; the wave's own fix fields play no part. Attributes
// that the reply does not carry are absent from the map rather than set to 0.
MonstorCacheData::Attributes attributesOf(const GameDataModel::MonsterCfg& monster)
{
    namespace P = DEFINE::battle_prop;
    return {{P::ATTRTYPE_BATTLE_HP, monster.maxHP},  {P::ATTRTYPE_BATTLE_DEF, monster.def},
            {P::ATTRTYPE_BATTLE_SPD, monster.spead}, {P::ATTRTYPE_BATTLE_CDMG, monster.cdmg},
            {P::ATTRTYPE_BATTLE_ADMG, monster.admg}, {P::ATTRTYPE_BATTLE_RDMG, monster.rdmg},
            {P::ATTRTYPE_BATTLE_EVA, monster.eva},   {P::ATTRTYPE_BATTLE_CRI, monster.cri},
            {P::ATTRTYPE_BATTLE_CHD, monster.chd},   {P::ATTRTYPE_BATTLE_CDR, monster.chr},
            {P::ATTRTYPE_BATTLE_RDR, monster.rdr},   {P::ATTRTYPE_BATTLE_ADR, monster.adr}};
}

} // namespace

GameDataModel::GameDataModel(const ConfigMgr* config, MonstorCacheProxy* cacheProxy)
    : _config(config), _cacheProxy(cacheProxy)
{
}

bool GameDataModel::genData(const json& reply)
{
    Reader in;
    // Filled in place of this object, so a refused reply leaves the current data untouched. It
    // gets the same config and proxy because the final assignment overwrites those too.
    GameDataModel next(_config, _cacheProxy);
    const char* where = "the reply";
    next._mainID = in.number(reply, "nmainstageid", where);
    next._subID = in.number(reply, "nsubstageid", where);
    next._nextSubID = in.number(reply, "nnextid", where);
    next._specialSubID = in.number(reply, "nspecialid", where);
    next._curIndex = in.number(reply, "nsubindex", where);
    next._stageType = in.number(reply, "nstagetype", where);
    next._starRules = {in.number(reply, "nstarrequire1", where), in.number(reply, "nstarrequire2", where),
                       in.number(reply, "nstarrequire3", where)};
    next._heroID = in.number(reply, "nheroid", where);
    next._mainWeapon = {in.number(reply, "nmainweaponid", where), in.number(reply, "nmainweaponlevel", where)};
    next._subWeapon = {in.number(reply, "nsubweaponid", where), in.number(reply, "nsubweaponlevel", where)};
    next._token = in.number(reply, "ntoken", where);
    for (const char* piece : {"helmet", "vest", "pants", "shoes"}) {
        const std::string key = std::string("n") + piece;
        // Braced lists are evaluated left to right, so fields are read in the order written and
        // the first fault reported is the same on every run.
        next._equipList.push_back({in.number(reply, (key + "id").c_str(), where),
                                   in.number(reply, (key + "level").c_str(), where),
                                   in.number(reply, (key + "quality").c_str(), where)});
    }
    next._warProp = {in.number(reply, "nwarpropid", where), in.number(reply, "nwarpropnum", where)};

    // The count is read from its own field first and then decides how many records are taken from
    // the list.
    for (const json* m : in.records(reply, "nmonsterarr", in.number(reply, "unummonster", where), where)) {
        const char* at = "a monster type";
        next._monsters.push_back({in.number(*m, "uid", at), in.number(*m, "utype", at), in.number(*m, "umaxhp", at),
                                  in.number(*m, "udef", at), in.number(*m, "uspead", at), in.number(*m, "ucdmg", at),
                                  in.number(*m, "uadmg", at), in.number(*m, "urdmg", at), in.number(*m, "ueva", at),
                                  in.number(*m, "ucri", at), in.number(*m, "uchd", at), in.number(*m, "uchr", at),
                                  in.number(*m, "urdr", at), in.number(*m, "uadr", at)});
    }
    // Taken once the monster types are complete, because the flush entries of the waves below are
    // checked against it.
    const auto monsterCount = static_cast<std::int64_t>(next._monsters.size());
    for (const json* w : in.records(reply, "nwavearr", in.number(reply, "unumwave", where), where)) {
        const char* at = "a wave";
        WaveCfg wave{in.number(*w, "uwaveid", at),       in.number(*w, "ufixhp", at),
                     in.number(*w, "fixdamage", at),     in.number(*w, "ufixdef", at),
                     in.number(*w, "uclearmonster", at), in.number(*w, "ufinishtype", at),
                     in.number(*w, "ufinisharg", at),    {},
                     {}};
        for (const json* f : in.records(*w, "umonsterflushcfgs", in.number(*w, "unummonster", at), at)) {
            FlushCfg flush{in.number(*f, "ugroupindex", at), in.number(*f, "umonsterindex", at),
                           in.number(*f, "uradios", at)};
            // The index is a 0-based position in the monster type list, not an id: with 3 types, 0
            // to 2 pass and 3 is refused. genWaveCaches indexes _monsters with it unchecked.
            if (flush.monsterIndex < 0 || flush.monsterIndex >= monsterCount) {
                in.refuse("a wave's monster " + std::to_string(flush.monsterIndex) + " is not among the " +
                          std::to_string(monsterCount) + " monster types");
            }
            wave.flush.push_back(flush);
        }
        for (const json* d : in.records(*w, "udropinfos", in.number(*w, "unumdroup", at), at)) {
            wave.drops.push_back({in.number(*d, "utype", at), in.number(*d, "uid", at), in.number(*d, "unum", at)});
        }
        next._waves.push_back(std::move(wave));
    }
    for (const json* g : in.records(reply, "ngrouparr", in.number(reply, "unumgroup", where), where)) {
        next._groupDelays.push_back(in.number(*g, "udelay", "a group"));
    }
    const auto waveCount = static_cast<std::int64_t>(next._waves.size());
    for (const json* d :
         in.records(reply, "nmonsterdroparr", in.number(reply, "unummonsterdrop", where), where)) {
        const char* at = "a monster drop";
        MonsterDrop drop{in.number(*d, "uwaveindex", at),
                         in.number(*d, "umonsterindex", at),
                         {in.number(*d, "utype", at), in.number(*d, "uid", at), in.number(*d, "unum", at)}};
        // genWaveCaches uses this position to look up the wave's id without a further check, so
        // waves have to be read before monster drops.
        if (drop.waveIndex < 0 || drop.waveIndex >= waveCount) {
            in.refuse("a monster drop's wave " + std::to_string(drop.waveIndex) + " is not among the " +
                      std::to_string(waveCount) + " waves");
        }
        next._monsterDrops.push_back(drop);
    }
    const std::int64_t pickCount = in.number(reply, "upickitemarrcount", where);
    for (const json* p : in.records(reply, "pickitemarr", pickCount, where)) {
        next._pickList.push_back({in.number(*p, "nid", "a picked item"), in.number(*p, "nnum", "a picked item")});
    }

    // Nothing before this point has changed the model or the proxy.
    if (!in.ok()) {
        engine::logError("GameDataModel:genData refused: %s", in.fault.c_str());
        return false;
    }
    // Guide stages always play with the guide's weapon and tools.
    if (next._stageType == 1 || next._stageType == 2) {
        // Replaces what the reply said only after it was accepted, so a guide stage's reply must
        // still carry valid weapon and tool fields.
        next._mainWeapon = {kGuideWeapon, 1};
        next._warProp = {kGuideWarProp, kGuideWarPropNum};
    }
    // The reply does not fill the role record, so the present one is carried over; otherwise the
    // assignment would wipe it. It keeps describing the earlier reply until genRoleData runs
    // again.
    next._roleData = _roleData;
    *this = std::move(next);
    // With OFFLINE_GAME at 1 the waves are still stored in this model, but the proxy is not filled
    // from them.
    if (StartupConfig::get().OFFLINE_GAME != 1) {
        genWaveCaches();
    }
    return true;
}

// Must run on fields that genData has accepted, since the wave and monster positions are used as
// indexes without a check. Without a proxy it does nothing, and genData still succeeds.
void GameDataModel::genWaveCaches()
{
    if (_cacheProxy == nullptr) {
        return;
    }
    MonstorCacheProxy& proxy = *_cacheProxy;
    // Monster drops by (wave, flush entry), both 0-based.
    std::map<std::pair<std::int64_t, std::int64_t>, std::vector<DropEntry>> drops;
    for (const MonsterDrop& drop : _monsterDrops) {
        // Here monsterIndex is the position of a flush entry within its wave, not of a monster
        // type. Several drops for one entry are collected in reply order, each stamped with the id
        // of its wave.
        drops[{drop.waveIndex, drop.monsterIndex}].push_back(
            {drop.item.type, drop.item.id, drop.item.num, DropEntry::kProducerMonstor, _waves[drop.waveIndex].waveID});
    }
    // An index outside the delay list gives 0, so the group's births have no delay between them.
    auto delayOf = [this](std::int64_t groupIndex) {
        return groupIndex >= 0 && groupIndex < static_cast<std::int64_t>(_groupDelays.size())
                   ? _groupDelays[static_cast<std::size_t>(groupIndex)]
                   : 0;
    };
    struct Group {
        std::int64_t index = 0;
        std::int64_t radius = 0;
        std::vector<MonstorCacheData> members;
    };
    // Groups of one kind in the order their first member appears.
    auto groupOf = [](std::vector<Group>& groups, std::int64_t index, std::int64_t radius) -> Group& {
        // Entries need not be adjacent: group indexes 4, 2, 4 give group 4 with two members and
        // then group 2 with one. The radius of the first member holds for the whole group, and
        // later ones are ignored.
        for (Group& group : groups) {
            if (group.index == index) {
                return group;
            }
        }
        groups.push_back({index, radius, {}});
        return groups.back();
    };

    for (std::size_t w = 0; w < _waves.size(); ++w) {
        const WaveCfg& wave = _waves[w];
        const auto waveIndex = static_cast<std::int64_t>(w);
        proxy.beginWave(wave.waveID, waveIndex);
        const std::vector<std::int64_t> bornPoints = bornPointsOf(_config, wave.waveID);
        proxy.addClearMonstor(wave.clearMonster);
        proxy.addWaveRule(wave.finishType, wave.finishArg);
        std::vector<DropEntry> waveDrops;
        for (const ItemCfg& item : wave.drops) {
            waveDrops.push_back({item.type, item.id, item.num, DropEntry::kProducerWave, wave.waveID});
        }
        proxy.addWaveDrops(std::move(waveDrops));

        // The two kinds are collected apart, so an index used both with and without a radius ends
        // up as one group in each list.
        std::vector<Group> fixed;
        std::vector<Group> random;
        for (std::size_t e = 0; e < wave.flush.size(); ++e) {
            const FlushCfg& flush = wave.flush[e];
            const MonsterCfg& monster = _monsters[static_cast<std::size_t>(flush.monsterIndex)];
            const auto entryIndex = static_cast<std::int64_t>(e);
            const auto filed = drops.find({waveIndex, entryIndex});
            std::vector<DropEntry> entryDrops = filed != drops.end() ? filed->second : std::vector<DropEntry>{};
            std::int64_t bornPos = -1;
            // Set by groupOf, whose push_back may move the groups in memory; the pointer is
            // therefore used only within this pass of the loop.
            Group* group = nullptr;
            // A positive radius puts the monster in a ring group, which leaves its born position
            // at -1. Otherwise each monster draws its own born point, so members of one group can
            // be born at different places.
            if (flush.radios > 0) {
                group = &groupOf(random, flush.groupIndex, flush.radios);
            } else {
                group = &groupOf(fixed, flush.groupIndex, 0);
                if (!bornPoints.empty()) {
                    const int last = static_cast<int>(bornPoints.size()) - 1;
                    bornPos = bornPoints[static_cast<std::size_t>(engine::Random::getInstance().nextInt(0, last))];
                }
            }
            // The id holds the wave and the entry position: entry 5 of wave 2 becomes 205, and
            // decodeMonstorDBID gives both back. The entry number counts through the whole wave,
            // not through the group.
            group->members.push_back(proxy.createMonstor(MonstorCacheProxy::encodeMonstorDBID(waveIndex, entryIndex),
                                                         monster.id, bornPos, std::move(entryDrops), 1,
                                                         attributesOf(monster)));
        }
        // The delay is looked up by the group's index from the reply, not by its place in this
        // list. Empty groups cannot occur, since a group is created together with its first
        // member.
        for (Group& group : fixed) {
            proxy.addFixGroup(proxy.createGroup(std::move(group.members), delayOf(group.index), std::nullopt));
        }
        for (Group& group : random) {
            proxy.addRandomGroup(proxy.createGroup(std::move(group.members), delayOf(group.index), group.radius));
        }
        // Linked to the wave that follows in the reply; the last one gets 0.
        proxy.endWave(w + 1 < _waves.size() ? _waves[w + 1].waveID : 0);
    }
}

// Replaces any earlier record as a whole, using the weapon and tool that genData settled on,
// including the guide's replacements.
void GameDataModel::genRoleData()
{
    RoleSvrRecord record;
    record.heroID = _heroID;
    // An id of 0 means that no tool was brought, and the record's tool then keeps its initial
    // state.
    if (_warProp.id != 0) {
        record.tool = _warProp;
    }
    record.equips = _equipList;
    record.subWeapon = _mainWeapon;
    record.defaultWeapon = _subWeapon;
    _roleData = std::move(record);
}

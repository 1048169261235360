/*
 * Fills monster records from the unit_monster table and from spawn attributes, and answers reads
 * through a chain of records. build makes a template from client and server columns, clone hangs
 * an empty record on it, and a getter walks from the clone along _template until it meets a field
 * that is set. An unset optional therefore means "ask the template", while a stored value, even
 * zero or an empty list, hides it. Attack speed and scales are converted on the way in, so readers
 * get seconds and factors instead of milliseconds and percent.
 */
#include "app/GameManager/Monstor/MonstorData.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/GameManager/Monstor/MonstorAIData.h"
#include "app/GameManager/Monstor/MonstorAniData.h"
#include "engine/base/Log.h"

#include <regex>

namespace {

namespace bp = DEFINE::battle_prop;
namespace cp = DEFINE::constProp;

// Accepts a number or a string that is a number to its last character: "12" gives 12, but for
// "12px" std::stod uses 2 of 4 characters and the result is empty. Text without a number or out of
// range makes std::stod throw, which also ends as empty.
std::optional<double> numberOf(const nlohmann::json* cell)
{
    if (cell != nullptr && cell->is_number()) {
        return cell->get<double>();
    }
    if (cell != nullptr && cell->is_string()) {
        try {
            std::size_t used = 0;
            const std::string& text = cell->get_ref<const std::string&>();
            const double value = std::stod(text, &used);
            if (used == text.size()) {
                return value;
            }
        } catch (const std::exception&) {
        }
    }
    return std::nullopt;
}

const std::vector<MonstorData::Act>& emptyActs()
{
    // Static, because the list getters return a reference that must outlive the call.
    static const std::vector<MonstorData::Act> none;
    return none;
}

} // namespace

MonstorData::Act MonstorData::parseAct(std::string_view text)
{
    // Static, so the costly regex is built once. In "b:20021|action1|rng_t:400" group 1 is b,
    // group 2 is 20021, group 3 is action1 and group 4 is 400.
    static const std::regex pattern(R"(([bs]):(\d+)\|(.*)\|rng_t:(\d+))");
    Act act;
    std::match_results<std::string_view::const_iterator> match;
    if (!std::regex_search(text.begin(), text.end(), match, pattern)) {
        return act;
    }
    act.type = match[1].str();
    // The type is already written here, so a failure must return a fresh Act and not the
    // half-filled one.
    try {
        act.id = std::stoll(match[2].str());
        act.rng_t = std::stod(match[4].str());
    } catch (const std::exception&) {
        return Act{}; // digits too long for a number
    }
    act.strAct = match[3].str();
    return act;
}

// The record must already be owned by a shared_ptr, or shared_from_this throws. The clone shares
// ownership of its template and sees later writes to it. Cloning a clone lengthens the chain,
// which the getters follow to its end.
std::shared_ptr<MonstorData> MonstorData::clone() const
{
    auto copy = std::make_shared<MonstorData>();
    copy->_template = shared_from_this();
    return copy;
}

void MonstorData::setASpeed(std::optional<double> ms)
{
    if (ms) {
        // A table value of 1500 is stored as 1.5.
        _aSpeed = *ms / 1000;
    } else {
        _aSpeed.reset();
    }
}

void MonstorData::setSkill_passive(const nlohmann::json& list)
{
    if (list.is_null()) {
        _skillPassive.reset();
        return;
    }
    if (!list.is_array()) {
        return;
    }
    // Elements that are not integers are dropped, so [101, "x", 102] becomes 101 and 102. An empty
    // array is stored as an empty list and hides the template's passives.
    std::vector<std::int64_t> ids;
    for (const nlohmann::json& id : list) {
        if (id.is_number_integer()) {
            ids.push_back(id.get<std::int64_t>());
        }
    }
    _skillPassive = std::move(ids);
}

void MonstorData::setAct_list(const nlohmann::json& list)
{
    if (list.is_null()) {
        _actLists.reset();
        return;
    }
    if (!list.is_array()) {
        return;
    }
    // The three lists live in one optional, so a clone overrides all of them together and never
    // mixes its own skills with the template's bullets.
    ActLists lists;
    for (const nlohmann::json& entry : list) {
        // An entry that fails to parse still takes its place in acts, which keeps the later
        // indexes equal to those of the table. It has no type, so it enters neither skills nor
        // bullets.
        const Act act = entry.is_string() ? parseAct(entry.get_ref<const std::string&>()) : Act{};
        lists.acts.push_back(act);
        if (act.type == "s") {
            lists.skills.push_back(act);
        } else if (act.type == "b") {
            lists.bullets.push_back(act);
        }
    }
    _actLists = std::move(lists);
}

// The nearest record with lists wins. The reference points into that record, so it is good only
// while the record lives and its lists are not set again.
const std::vector<MonstorData::Act>& MonstorData::getAct_list() const
{
    for (const MonstorData* d = this; d != nullptr; d = d->_template.get()) {
        if (d->_actLists) {
            return d->_actLists->acts;
        }
    }
    return emptyActs();
}

const std::vector<MonstorData::Act>& MonstorData::getSkillList() const
{
    for (const MonstorData* d = this; d != nullptr; d = d->_template.get()) {
        if (d->_actLists) {
            return d->_actLists->skills;
        }
    }
    return emptyActs();
}

const std::vector<MonstorData::Act>& MonstorData::getBulletList() const
{
    for (const MonstorData* d = this; d != nullptr; d = d->_template.get()) {
        if (d->_actLists) {
            return d->_actLists->bullets;
        }
    }
    return emptyActs();
}

bool MonstorData::addAct(const Act&)
{
    engine::logError("MonstorData._skill_list is only read ,can`t change.");
    return false;
}

bool MonstorData::addSkill_passive(std::int64_t)
{
    engine::logError("MonstorData.setSkill_passive is only read ,can`t change.");
    return false;
}

void MonstorData::setDeadSound(std::optional<std::string> text)
{
    if (!text) {
        _deadSound.reset();
        return;
    }
    // Text of nothing but blanks returns before the write and leaves the earlier sound in place;
    // only nullopt clears it.
    const auto first = text->find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return;
    }
    const auto last = text->find_last_not_of(" \t\r\n");
    _deadSound = text->substr(first, last - first + 1);
}

void MonstorData::setSvrPropValues(const std::map<int, double>& attrs)
{
    auto value = [&](int id) -> std::optional<double> {
        auto it = attrs.find(id);
        return it == attrs.end() ? std::nullopt : std::optional<double>(it->second);
    };
    // One attribute feeds both the current and the maximum life, so a spawned monster starts full.
    setHP(value(bp::ATTRTYPE_BATTLE_HP));
    setMaxHP(value(bp::ATTRTYPE_BATTLE_HP));
    setDef(value(bp::ATTRTYPE_BATTLE_DEF));
    setSpeed(value(bp::ATTRTYPE_BATTLE_SPD));
    setCDmg(value(bp::ATTRTYPE_BATTLE_CDMG));
    setADmg(value(bp::ATTRTYPE_BATTLE_ADMG));
    setRDmg(value(bp::ATTRTYPE_BATTLE_RDMG));
    setARang(value(bp::ATTRTYPE_BATTLE_AR));
    setASpeed(value(bp::ATTRTYPE_BATTLE_ASPD));
    setEva(value(bp::ATTRTYPE_BATTLE_EVA));
    setCri(value(bp::ATTRTYPE_BATTLE_CRI));
    setChd(value(bp::ATTRTYPE_BATTLE_CHD));
    setCdr(value(bp::ATTRTYPE_BATTLE_CDR));
    setRdr(value(bp::ATTRTYPE_BATTLE_RDR));
    setAdr(value(bp::ATTRTYPE_BATTLE_ADR));
}

// The link to the template stays, so on a clone the fields cleared here read the template's values
// again.
void MonstorData::reset()
{
    setADmg(std::nullopt);
    setAdr(std::nullopt);
    setARang(std::nullopt);
    setASpeed(std::nullopt);
    setCDmg(std::nullopt);
    setChd(std::nullopt);
    setCri(std::nullopt);
    setDef(std::nullopt);
    setEva(std::nullopt);
    setHP(std::nullopt);
    setAniID(std::nullopt);
    setID(std::nullopt);
    setName(std::nullopt);
    setRDmg(std::nullopt);
    setRdr(std::nullopt);
    setScale(std::nullopt);
    setAct_list(nullptr);
    setSkill_passive(nullptr);
    setSpeed(std::nullopt);
    setAI_ID(std::nullopt);
    setType(std::nullopt);
    setEffectScale(std::nullopt);
}

// The life key answers with the maximum, not the current life. Getters with a default never come
// back empty: an unset attack range gives -1, while an unset defence gives nullopt.
std::optional<double> MonstorData::getPropByName(std::string_view key) const
{
    if (key == cp::admg) return getADmg();
    if (key == cp::adr) return getAdr();
    if (key == cp::ar) return getARang();
    if (key == cp::aspd) return getAspeed();
    if (key == cp::cdmg) return getCDmg();
    if (key == cp::cdr) return getCdr();
    if (key == cp::chd) return getChd();
    if (key == cp::cri) return getCri();
    if (key == cp::def) return getDef();
    if (key == cp::eva) return getEva();
    if (key == cp::hp) return getMaxHP();
    if (key == cp::rdmg) return getRDmg();
    if (key == cp::rdr) return getRdr();
    if (key == cp::spd) return getSpeed();
    return std::nullopt;
}

// The result is never null. A cell that is missing or not numeric leaves its field unset, and the
// getter's default then applies.
std::shared_ptr<MonstorData> MonstorData::build(const ConfigMgr& config, std::int64_t id)
{
    constexpr const char* kTable = "unit_monster";
    auto data = std::make_shared<MonstorData>();
    auto client = [&](const char* column) { return config.getClientProp(kTable, id, column); };
    auto server = [&](const char* column) { return config.getServerProp(kTable, id, column); };

    if (auto aniId = numberOf(client("animation"))) {
        data->setAniID(static_cast<std::int64_t>(*aniId));
        // The id set above is kept even when no animation data can be built for it; the AI block
        // below works the same way.
        if (auto ani = MonstorAniData::build(config, static_cast<std::int64_t>(*aniId))) {
            data->setAniData(std::shared_ptr<const MonstorAniData>(std::move(ani)));
        }
    }
    if (auto aiId = numberOf(client("AI_type"))) {
        data->setAI_ID(static_cast<std::int64_t>(*aiId));
        if (auto ai = MonstorAIData::build(config, static_cast<std::int64_t>(*aiId))) {
            data->setAIData(std::shared_ptr<const MonstorAIData>(std::move(ai)));
        }
    }
    data->setID(id);
    if (const nlohmann::json* name = client("name"); name != nullptr && name->is_string()) {
        data->setName(name->get<std::string>());
    }
    if (auto scale = numberOf(client("scale"))) {
        // Percent to factor: 150 becomes 1.5. Without a cell the field stays unset and getScale
        // gives 1.0.
        data->setScale(*scale / 100);
    }
    if (auto scaleHit = numberOf(client("scale_hit"))) {
        data->setEffectScale(*scaleHit / 100);
    }
    const auto hp = numberOf(server("hp"));
    data->setHP(hp);
    data->setMaxHP(hp);
    data->setDef(numberOf(server("def")));
    data->setSpeed(numberOf(server("spd")));
    data->setCDmg(numberOf(server("cdmg")));
    data->setADmg(numberOf(server("admg")));
    data->setARang(numberOf(server("ar")));
    data->setASpeed(numberOf(server("aspd")));
    data->setRDmg(numberOf(server("rdmg")));
    data->setEva(numberOf(server("eva")));
    data->setCri(numberOf(server("cri")));
    data->setChd(numberOf(server("chd")));
    data->setCdr(numberOf(server("cdr")));
    data->setRdr(numberOf(server("rdr")));
    data->setAdr(numberOf(server("adr")));
    if (const nlohmann::json* passive = server("skill_passive")) {
        data->setSkill_passive(*passive);
    }
    // An absent column skips the call, while a JSON null reaches the setter and clears the lists.
    if (const nlohmann::json* acts = server("skill_list")) {
        data->setAct_list(*acts);
    }
    if (auto type = numberOf(server("type_sub"))) {
        data->setType(static_cast<std::int64_t>(*type));
    }
    return data;
}

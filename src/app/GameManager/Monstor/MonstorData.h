#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ConfigMgr;
class MonstorAIData;
class MonstorAniData;

// The template of one monster type, and the per-monster clone of it. A clone holds only
// what was written to it; every other read goes through to its template. Writing nothing
// (std::nullopt) to a clone's field shows the template's value again.
class MonstorData : public std::enable_shared_from_this<MonstorData> {
public:
    // One skill_list entry, "b:20021|action1|rng_t:400": fire bullet 20021 (b) or cast skill
    // (s) with animation action1, within the alert range plus 400 px. A text that does not
    // match keeps its position with every field absent.
    struct Act {
        std::optional<std::string> type;
        std::optional<std::int64_t> id;
        std::optional<std::string> strAct;
        std::optional<double> rng_t;
        bool operator==(const Act&) const = default;
    };
    struct ActLists {
        std::vector<Act> acts;
        std::vector<Act> skills;
        std::vector<Act> bullets;
    };

    static Act parseAct(std::string_view text);

    // The template of the id from unit_monster (both halves), its AI and animation rows.
    static std::shared_ptr<MonstorData> build(const ConfigMgr& config, std::int64_t id);

    MonstorData() = default;
    MonstorData(const MonstorData&) = delete;
    MonstorData& operator=(const MonstorData&) = delete;

    // A new, empty record reading through to this one.
    std::shared_ptr<MonstorData> clone() const;
    bool isClone() const { return _template != nullptr; }

    std::string getName() const { return read(&MonstorData::_name, std::string{}); }
    void setName(std::optional<std::string> v) { _name = std::move(v); }
    std::optional<std::int64_t> getID() const { return readOpt(&MonstorData::_id); }
    void setID(std::optional<std::int64_t> v) { _id = v; }
    std::optional<std::int64_t> getAniID() const { return readOpt(&MonstorData::_aniID); }
    void setAniID(std::optional<std::int64_t> v) { _aniID = v; }
    std::shared_ptr<const MonstorAniData> getAniData() const { return read(&MonstorData::_aniData, {}); }
    void setAniData(std::optional<std::shared_ptr<const MonstorAniData>> v) { _aniData = std::move(v); }
    std::optional<std::int64_t> getAI_ID() const { return readOpt(&MonstorData::_aiID); }
    void setAI_ID(std::optional<std::int64_t> v) { _aiID = v; }
    std::shared_ptr<const MonstorAIData> getAIData() const { return read(&MonstorData::_aiData, {}); }
    void setAIData(std::optional<std::shared_ptr<const MonstorAIData>> v) { _aiData = std::move(v); }
    double getScale() const { return read(&MonstorData::_scale, 1.0); }
    void setScale(std::optional<double> v) { _scale = v; }
    std::optional<double> getEffectScale() const { return readOpt(&MonstorData::_effectScale); }
    void setEffectScale(std::optional<double> v) { _effectScale = v; }

    double getHP() const { return read(&MonstorData::_hp, 0.0); }
    void setHP(std::optional<double> v) { _hp = v; }
    std::optional<double> getMaxHP() const { return readOpt(&MonstorData::_maxHp); }
    void setMaxHP(std::optional<double> v) { _maxHp = v; }
    std::optional<double> getDef() const { return readOpt(&MonstorData::_def); }
    void setDef(std::optional<double> v) { _def = v; }
    double getSpeed() const { return read(&MonstorData::_speed, 0.0); }
    void setSpeed(std::optional<double> v) { _speed = v; }
    double getCDmg() const { return read(&MonstorData::_cdmg, 0.0); }
    void setCDmg(std::optional<double> v) { _cdmg = v; }
    double getADmg() const { return read(&MonstorData::_admg, 0.0); }
    void setADmg(std::optional<double> v) { _admg = v; }
    double getRDmg() const { return read(&MonstorData::_rdmg, 0.0); }
    void setRDmg(std::optional<double> v) { _rdmg = v; }
    double getARang() const { return read(&MonstorData::_aRang, -1.0); }
    void setARang(std::optional<double> v) { _aRang = v; }
    // Seconds; set in milliseconds as the tables give it.
    std::optional<double> getAspeed() const { return readOpt(&MonstorData::_aSpeed); }
    void setASpeed(std::optional<double> ms);
    double getEva() const { return read(&MonstorData::_eva, 0.0); }
    void setEva(std::optional<double> v) { _eva = v; }
    double getCri() const { return read(&MonstorData::_cri, 0.0); }
    void setCri(std::optional<double> v) { _cri = v; }
    double getChd() const { return read(&MonstorData::_chd, 0.0); }
    void setChd(std::optional<double> v) { _chd = v; }
    double getCdr() const { return read(&MonstorData::_cdr, 0.0); }
    void setCdr(std::optional<double> v) { _cdr = v; }
    double getRdr() const { return read(&MonstorData::_rdr, 0.0); }
    void setRdr(std::optional<double> v) { _rdr = v; }
    double getAdr() const { return read(&MonstorData::_adr, 0.0); }
    void setAdr(std::optional<double> v) { _adr = v; }
    std::optional<std::int64_t> getType() const { return readOpt(&MonstorData::_type); }
    void setType(std::optional<std::int64_t> v) { _type = v; }

    // A list of ids is copied; null clears; any other value changes nothing.
    void setSkill_passive(const nlohmann::json& list);
    std::vector<std::int64_t> getSkill_passive() const { return read(&MonstorData::_skillPassive, {}); }
    // A list of act texts is parsed in order; null clears all three lists; any other value
    // changes nothing.
    void setAct_list(const nlohmann::json& list);
    const std::vector<Act>& getAct_list() const;
    const std::vector<Act>& getSkillList() const;
    const std::vector<Act>& getBulletList() const;
    bool hasActList() const { return readOpt(&MonstorData::_actLists).has_value(); }
    // The act list and passive list refuse new entries: each attempt prints its line.
    bool addAct(const Act& act);
    bool addSkill_passive(std::int64_t id);

    void setDeadSound(std::optional<std::string> text);
    std::string getDeadSound() const { return read(&MonstorData::_deadSound, std::string{}); }

    // The spawn record's attributes by battle_prop id; an id that is missing writes nothing,
    // so the field falls back to the template.
    template <typename Number>
    void setSvrProp(const std::map<int, Number>& attrs);
    // Forgets the per-monster values (the maximum life stays until the next setSvrProp).
    void reset();

    // A property's base value by attribute key, or nothing for keys a monster has no base of.
    std::optional<double> getPropByName(std::string_view key) const;

private:
    template <typename T>
    std::optional<T> readOpt(std::optional<T> MonstorData::*field) const
    {
        for (const MonstorData* d = this; d != nullptr; d = d->_template.get()) {
            if ((d->*field).has_value()) {
                return d->*field;
            }
        }
        return std::nullopt;
    }
    template <typename T>
    T read(std::optional<T> MonstorData::*field, T fallback) const
    {
        auto value = readOpt(field);
        return value ? std::move(*value) : std::move(fallback);
    }
    void setSvrPropValues(const std::map<int, double>& attrs);

    std::shared_ptr<const MonstorData> _template;

    std::optional<std::string> _name;
    std::optional<std::int64_t> _id;
    std::optional<std::int64_t> _aniID;
    std::optional<std::shared_ptr<const MonstorAniData>> _aniData;
    std::optional<std::int64_t> _aiID;
    std::optional<std::shared_ptr<const MonstorAIData>> _aiData;
    std::optional<double> _scale;
    std::optional<double> _effectScale;
    std::optional<double> _hp;
    std::optional<double> _maxHp;
    std::optional<double> _def;
    std::optional<double> _speed;
    std::optional<double> _cdmg;
    std::optional<double> _admg;
    std::optional<double> _rdmg;
    std::optional<double> _aRang;
    std::optional<double> _aSpeed;
    std::optional<double> _eva;
    std::optional<double> _cri;
    std::optional<double> _chd;
    std::optional<double> _cdr;
    std::optional<double> _rdr;
    std::optional<double> _adr;
    std::optional<std::int64_t> _type;
    std::optional<std::vector<std::int64_t>> _skillPassive;
    std::optional<ActLists> _actLists;
    std::optional<std::string> _deadSound;
};

template <typename Number>
void MonstorData::setSvrProp(const std::map<int, Number>& attrs)
{
    std::map<int, double> values;
    for (const auto& [id, value] : attrs) {
        values[id] = static_cast<double>(value);
    }
    setSvrPropValues(values);
}

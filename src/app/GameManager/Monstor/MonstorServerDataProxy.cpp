/*
 * Turns one unit_monster row into a spawn record whose attributes are scaled by a wave's
 * percentages. getServerData makes sure the row exists, reads the percentages, then walks
 * kColumns, passing each cell through applyFix or copying it as its Fix says. The wave id serves
 * only to pick the percentages. Nothing is kept between calls.
 */
#include "app/GameManager/Monstor/MonstorServerDataProxy.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/ConfigMgr/ConfigTable.h"
#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"

#include <array>
#include <utility>

namespace {

// Names the wave percentage that scales a column; none copies the cell unchanged.
enum class Fix { none, hp, def, damage };

struct AttrColumn {
    int id;
    const char* column;
    Fix fix;
};

// A new attribute needs a row here and a matching array size: a size above the number of rows
// would leave zero-filled entries with a null column name. One damage percentage scales cdmg, admg
// and rdmg alike.
constexpr std::array<AttrColumn, 18> kColumns = {{
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_HP, "hp", Fix::hp},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_DEF, "def", Fix::def},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_SPD, "spd", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_HR, "hr", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_BR, "br", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_CDMG, "cdmg", Fix::damage},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_ADMG, "admg", Fix::damage},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_AR, "ar", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_ASPD, "aspd", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_RDMG, "rdmg", Fix::damage},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_EVA, "eva", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_CRI, "cri", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_CHD, "chd", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_KBP, "kbp", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_KBPR, "kbpr", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_CDR, "cdr", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_RDR, "rdr", Fix::none},
    {DEFINE::battle_prop::ATTRTYPE_BATTLE_ADR, "adr", Fix::none},
}};

// floor(value x percent / 100), exact for negative products too.
std::int64_t applyFix(std::int64_t value, std::int64_t percent)
{
    // The product must fit in 64 bits. 55 at 150 percent gives 8250, and so 82.
    const std::int64_t product = value * percent;
    std::int64_t quotient = product / 100;
    // Integer division cuts toward zero, so a negative product with a remainder needs one less:
    // -55 at 150 gives -8250, quotient -82, result -83.
    if (product % 100 != 0 && product < 0) {
        --quotient;
    }
    return quotient;
}

} // namespace

std::optional<MonstorServerData> MonstorServerDataProxy::getServerData(std::int64_t monstorID,
                                                                       std::optional<std::int64_t> waveID, int bornKind,
                                                                       std::optional<double> first,
                                                                       std::optional<engine::Vec2> second,
                                                                       bool immediate) const
{
    // Checked before the cells are read, because a missing cell counts as 0 below and an absent
    // row would pass for a monster with all attributes 0.
    const ConfigTable* monsters = _config.getServerTable("unit_monster");
    if (monsters == nullptr || monsters->find(monstorID) == monsters->end()) {
        engine::logError("MonstorServerDataProxy:getServerData monster %lld has no server row",
                         static_cast<long long>(monstorID));
        return std::nullopt;
    }
    // 100 changes nothing. Each percentage falls back on its own: a wave with only hp_fix 120
    // turns hp 250 into 300 and leaves the other columns alone.
    std::int64_t hpFix = 100;
    std::int64_t damageFix = 100;
    std::int64_t defFix = 100;
    if (waveID) {
        hpFix = _config.getServerInt("stage_wave", *waveID, "hp_fix").value_or(100);
        damageFix = _config.getServerInt("stage_wave", *waveID, "damage_fix").value_or(100);
        defFix = _config.getServerInt("stage_wave", *waveID, "def_fix").value_or(100);
    }

    MonstorServerData::Attributes attributes;
    for (const AttrColumn& column : kColumns) {
        const std::int64_t value = _config.getServerInt("unit_monster", monstorID, column.column).value_or(0);
        switch (column.fix) {
        case Fix::hp: attributes[column.id] = applyFix(value, hpFix); break;
        case Fix::def: attributes[column.id] = applyFix(value, defFix); break;
        case Fix::damage: attributes[column.id] = applyFix(value, damageFix); break;
        case Fix::none: attributes[column.id] = value; break;
        }
    }

    MonstorServerData record;
    record.setMonstorID(monstorID);
    record.setAttr(std::move(attributes));
    record.setBornPosRule(bornKind, first, second);
    record.setBornFlag(immediate);
    return record;
}

/*
 * Turns the server's property message into settings. genData() takes an id and a value from each
 * list entry, and setByPropertyId() picks the setter for that id. Settings the message does not
 * name keep their value until reset().
 */
#include "app/PlazaManager/ActorCfgModel.h"

#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PlazaRecord.h"

KIND_DEFINE(ActorCfgModel, IScript)

void ActorCfgModel::genData(const nlohmann::json& record)
{
    PlazaRecord::eachRecord(record, "configlist", "uitemcount", [this](const nlohmann::json& entry) {
        const auto id = PlazaRecord::wholeAt(entry, "nid");
        const auto value = PlazaRecord::wholeAt(entry, "szvalue");
        // A value that is no number sets nothing.
        if (id && value) {
            setByPropertyId(*id, *value);
        }
    });
}

// genData() ignores the result, so an unknown id is passed over and does not stop the entries
// after it. For example, PROPERTY_INIT_ACTORLEVELMAX with 60 sets _maxRoleLv to 60 and returns
// true, leaving the other settings alone.
bool ActorCfgModel::setByPropertyId(std::int64_t id, std::int64_t value)
{
    using namespace PROPERTY_INIT;
    switch (id) {
    case PROPERTY_INIT_ACTORLEVELMAX: setMaxRoleLv(value); break;
    case PROPERTY_INIT_RECOVERPOWERMAX: setMaxRecoverPower(value); break;
    case PROPERTY_INIT_RECOVERPOWERTIME: setRecoverPowerTime(value); break;
    case PROPERTY_INIT_BUYPOWERPRICETYPE: setBuyPowerPriceType(value); break;
    case PROPERTY_INIT_BUYPOWERPRICENUM: setBuyPowerPrice(value); break;
    case PROPERTY_INIT_BUYPOWERONECE: setBuyPowerOnce(value); break;
    case PROPERTY_INIT_VIDEOPOWERMAX: setVideoPowerMax(value); break;
    case PROPERTY_INIT_VIDEOPOWERTIME: setVideoPowerTime(value); break;
    case PROPERTY_INIT_VIDEOPOWERONCE: setVideoPowerOnce(value); break;
    case PROPERTY_INIT_EQUIPUPDATEMAX: setEquipUpdateMax(value); break;
    case PROPERTY_INIT_RECOVERPOWERONCE: setRecoverPowerOnce(value); break;
    case PROPERTY_INIT_BUYPOWERTIMEMAX: setBuyPowerTimeMax(value); break;
    default: return false;
    }
    return true;
}

// Returns to the state before the first message. A setting added to the class has to be added here
// and to the switch above as well.
void ActorCfgModel::reset()
{
    _maxRoleLv = _maxRecoverPower = _recoverPowerTime = _buyPowerPriceType = _buyPowerCost = _buyPowerNumOnce = 0;
    _videoPowerMax = _videoPowerTime = _videoPowerNumOnce = _quipUpdateMax = _recoverPowerNumOnce = 0;
    _buyPowerTimeMax = 0;
}

/*
 * Stores the account settings as plain 64-bit numbers, each behind a getter and a setter. Values
 * come in through genData(), which goes by way of setByPropertyId(), or straight through a setter.
 * Since the fields are not optional, a 0 sent by the server and a setting that never came look the
 * same to a reader. Setting a value tells nobody, so code that shows one has to read it again
 * after a message.
 */
#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>

// The twelve account settings the server pushes, 0 until the first property message; a
// later message changes only the values it carries.
class ActorCfgModel : public IScript {
    // The source file has the matching KIND_DEFINE, which names this class and its base, so a
    // rename has to change both.
    KIND_CLASS(ActorCfgModel)
public:
    // Reads the entries of `configlist`; one without a usable nid or szvalue is skipped and leaves
    // its setting as it was.
    void genData(const nlohmann::json& record);
    // Sets the value of one PROPERTY_INIT id; false for an id it does not know.
    bool setByPropertyId(std::int64_t id, std::int64_t value);
    // Needed besides the initialisers below, which take effect only at construction.
    void reset() override;

    std::int64_t getMaxRoleLv() const { return _maxRoleLv; }
    std::int64_t getMaxRecoverPower() const { return _maxRecoverPower; }
    std::int64_t getRecoverPowerTime() const { return _recoverPowerTime; }
    std::int64_t getBuyPowerPriceType() const { return _buyPowerPriceType; }
    // The price is kept in _buyPowerCost; the field does not share the accessor's name.
    std::int64_t getBuyPowerPrice() const { return _buyPowerCost; }
    std::int64_t getBuyPowerOnce() const { return _buyPowerNumOnce; }
    std::int64_t getVideoPowerMax() const { return _videoPowerMax; }
    std::int64_t getVideoPowerTime() const { return _videoPowerTime; }
    std::int64_t getVideoPowerOnce() const { return _videoPowerNumOnce; }
    std::int64_t getEquipUpdateMax() const { return _quipUpdateMax; }
    std::int64_t getRecoverPowerOnce() const { return _recoverPowerNumOnce; }
    std::int64_t getBuyPowerTimeMax() const { return _buyPowerTimeMax; }

    // The setters store what they are given without a range check, so -1 stays -1.
    void setMaxRoleLv(std::int64_t v) { _maxRoleLv = v; }
    void setMaxRecoverPower(std::int64_t v) { _maxRecoverPower = v; }
    void setRecoverPowerTime(std::int64_t v) { _recoverPowerTime = v; }
    void setBuyPowerPriceType(std::int64_t v) { _buyPowerPriceType = v; }
    void setBuyPowerPrice(std::int64_t v) { _buyPowerCost = v; }
    void setBuyPowerOnce(std::int64_t v) { _buyPowerNumOnce = v; }
    void setVideoPowerMax(std::int64_t v) { _videoPowerMax = v; }
    void setVideoPowerTime(std::int64_t v) { _videoPowerTime = v; }
    void setVideoPowerOnce(std::int64_t v) { _videoPowerNumOnce = v; }
    void setEquipUpdateMax(std::int64_t v) { _quipUpdateMax = v; }
    void setRecoverPowerOnce(std::int64_t v) { _recoverPowerNumOnce = v; }
    void setBuyPowerTimeMax(std::int64_t v) { _buyPowerTimeMax = v; }

private:
    std::int64_t _maxRoleLv = 0;
    std::int64_t _maxRecoverPower = 0;
    std::int64_t _recoverPowerTime = 0;
    std::int64_t _buyPowerPriceType = 0;
    std::int64_t _buyPowerCost = 0;
    std::int64_t _buyPowerNumOnce = 0;
    std::int64_t _videoPowerMax = 0;
    std::int64_t _videoPowerTime = 0;
    std::int64_t _videoPowerNumOnce = 0;
    std::int64_t _quipUpdateMax = 0;
    std::int64_t _recoverPowerNumOnce = 0;
    std::int64_t _buyPowerTimeMax = 0;
};

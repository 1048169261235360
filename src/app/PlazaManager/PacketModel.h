#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/EquipIndexEntry.h"
#include "app/PlazaManager/PieceRecord.h"
#include "app/PlazaManager/PlazaClock.h"
#include "app/PlazaManager/PropSummary.h"
#include "app/PlazaManager/WarPropBatch.h"
#include "app/PlazaManager/WeaponRecord.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <variant>
#include <vector>

// The bag: ordinary items with their counts, war-prop batches, weapons and equipment pieces
// by unique id, and the currencies. The all-things message replaces it whole; the equipment
// replies and the account's coin and diamond setters patch it in between. Records are shared
// with whoever holds them (the worn slots), so a level patched here is seen there.
class PacketModel : public IScript {
    KIND_CLASS(PacketModel)
public:
    // What getPropData answers: the prop's batch that never expires, or the sum of its timed ones.
    using PropData = std::variant<std::shared_ptr<WarPropBatch>, PropSummary>;

    explicit PacketModel(PlazaClock clock = devicePlazaClock());

    // Replaces the whole bag from the all-things message.
    void setPacketData(const nlohmann::json& message);
    // Empties the bag (a new player's session).
    void reset() override;

    std::int64_t getGoodsNum(std::int64_t itemId) const;
    const std::vector<std::int64_t>& getPacketIndex() const { return _itemIndex; }

    // The batches whose time has not run out, in bag order.
    std::vector<std::shared_ptr<WarPropBatch>> getPropIndex() const;
    PropData getPropData(std::int64_t itemId) const;
    // Seconds left of a batch received at receiptTime: -1 for one that never expires, never below 0.
    std::int64_t getPropTryTime(std::int64_t receiptTime, std::int64_t validSec) const;
    std::int64_t getPropTryTime(std::int64_t receiptTime, const WarPropBatch& batch) const
    {
        return getPropTryTime(receiptTime, batch.nvalidsec);
    }
    std::int64_t getPropTryTime(std::int64_t receiptTime, const PropSummary::Batch& batch) const
    {
        return getPropTryTime(receiptTime, batch.nvalidsec);
    }
    const std::vector<std::shared_ptr<WarPropBatch>>& getWarProps() const { return _warProps; }

    std::shared_ptr<WeaponRecord> getGunData(std::int64_t uniqueId) const;
    const std::vector<std::int64_t>& getGunIndex() const { return _gunIndex; }
    std::vector<std::shared_ptr<WeaponRecord>> getGunListById(std::int64_t designId) const;
    // Seconds left of a weapon (kind 1, the only kind): 0 when the bag has none, -1 for good.
    std::int64_t getTryTime(std::int64_t uniqueId, int kind = 1) const;

    std::shared_ptr<PieceRecord> getEquipData(std::int64_t uniqueId) const;
    // The model's own list: callers may reorder it in place.
    std::vector<EquipIndexEntry>& getEquipIndex() { return _equipIndex; }
    const std::vector<EquipIndexEntry>& getEquipIndex() const { return _equipIndex; }
    std::vector<std::shared_ptr<PieceRecord>> getEquipListById(std::int64_t designId) const;

    std::int64_t getDiamondNum() const { return _ndiamond; }
    std::int64_t getCoinNum() const { return _ncoin; }
    std::int64_t getExchangeCardNum() const { return _nExchangeCard; }
    void setDiamondNum(std::int64_t n) { _ndiamond = n; }
    void setCoinNum(std::int64_t n) { _ncoin = n; }

    void updateGun(std::int64_t uniqueId, std::int64_t level);
    void updateEquip(std::int64_t uniqueId, std::int64_t level);
    void addEquip(const PieceRecord& piece);
    void removeEquips(const std::vector<std::int64_t>& uniqueIds);

private:
    std::int64_t now() const { return _clock ? _clock() : 0; }

    PlazaClock _clock;
    std::map<std::int64_t, std::int64_t> _items;
    std::vector<std::int64_t> _itemIndex;
    std::vector<std::shared_ptr<WarPropBatch>> _warProps;
    std::map<std::int64_t, std::shared_ptr<WeaponRecord>> _guns;
    std::vector<std::int64_t> _gunIndex;
    std::map<std::int64_t, std::shared_ptr<PieceRecord>> _equips;
    std::vector<EquipIndexEntry> _equipIndex;
    std::int64_t _ndiamond = 0;
    std::int64_t _ncoin = 0;
    std::int64_t _nExchangeCard = 0;
};

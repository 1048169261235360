/*
 * Keeps the player's bag and answers questions about it. setPacketData rebuilds everything from
 * one message, stamping timed things with the moment of receipt; time left is then worked out on
 * demand from that stamp and the clock, so nothing counts down in the background. Items, weapons
 * and equipment each have a map for lookup and a separate index list that keeps message order, and
 * changes to the bag must keep the two in agreement.
 */
#include "app/PlazaManager/PacketModel.h"

#include "app/PlazaManager/PlazaRecord.h"

#include <algorithm>

KIND_DEFINE(PacketModel, IScript)

namespace {

using R = PlazaRecord;

} // namespace

PacketModel::PacketModel(PlazaClock clock) : _clock(std::move(clock)) {}

void PacketModel::reset()
{
    _items.clear();
    _itemIndex.clear();
    _warProps.clear();
    _guns.clear();
    _gunIndex.clear();
    _equips.clear();
    _equipIndex.clear();
    _ndiamond = 0;
    _ncoin = 0;
    _nExchangeCard = 0;
}

void PacketModel::setPacketData(const nlohmann::json& message)
{
    reset();
    // Read once, so all weapons and war props of a message count from the same instant.
    const std::int64_t receipt = now();
    R::eachRecord(message, "data4", "nnormalpropcount", [this](const nlohmann::json& entry) {
        const std::int64_t id = R::wholeOr(entry, "nid");
        // The map sorts by id, so the message order survives only in this list.
        _itemIndex.push_back(id);
        _items[id] = R::wholeOr(entry, "ncounter");
    });
    R::eachRecord(message, "data2", "nequipcount", [this](const nlohmann::json& entry) {
        auto piece = std::make_shared<PieceRecord>();
        piece->nid = R::wholeOr(entry, "nid");
        piece->nuniqueid = R::wholeOr(entry, "nuniqueid");
        piece->nlevel = R::wholeOr(entry, "nlevel");
        piece->nquelity = R::wholeOr(entry, "nquelity");
        piece->nvalidsec = R::wholeOr(entry, "nvalidsec");
        // Must come before the move below, which leaves piece empty.
        _equipIndex.push_back({piece->nid, piece->nuniqueid});
        _equips[piece->nuniqueid] = std::move(piece);
    });
    R::eachRecord(message, "data1", "nguncount", [this, receipt](const nlohmann::json& entry) {
        auto gun = std::make_shared<WeaponRecord>();
        gun->nid = R::wholeOr(entry, "nid");
        gun->nuniqueid = R::wholeOr(entry, "nuniqueid");
        gun->nlevel = R::wholeOr(entry, "nlevel");
        gun->nvalidsec = R::wholeOr(entry, "nvalidsec");
        gun->ncountdate = receipt;
        // This is the design id, not the unique id: two weapons of one design give two equal
        // entries. Look them up with getGunListById, not with getGunData.
        _gunIndex.push_back(gun->nid);
        _guns[gun->nuniqueid] = std::move(gun);
    });
    R::eachRecord(message, "data3", "nwarpropcount", [this, receipt](const nlohmann::json& entry) {
        auto batch = std::make_shared<WarPropBatch>();
        batch->nid = R::wholeOr(entry, "nid");
        batch->ncounter = R::wholeOr(entry, "ncounter");
        batch->nvalidsec = R::wholeOr(entry, "nvalidsec");
        batch->ncountdate = receipt;
        _warProps.push_back(std::move(batch));
    });
    _ndiamond = R::wholeOr(message, "ndiamond");
    _ncoin = R::wholeOr(message, "ncoin");
    _nExchangeCard = R::wholeOr(message, "nexchangecard");
}

// Covers ordinary items only; war props and currencies are stored elsewhere. An unknown id counts
// as 0.
std::int64_t PacketModel::getGoodsNum(std::int64_t itemId) const
{
    const auto it = _items.find(itemId);
    return it != _items.end() ? it->second : 0;
}

std::vector<std::shared_ptr<WarPropBatch>> PacketModel::getPropIndex() const
{
    std::vector<std::shared_ptr<WarPropBatch>> live;
    for (const auto& batch : _warProps) {
        // Tests for "not 0" and not for "above 0", because -1 stands for a batch that never
        // expires and has to stay in the list.
        if (getPropTryTime(batch->ncountdate, *batch) != 0) {
            live.push_back(batch);
        }
    }
    return live;
}

PacketModel::PropData PacketModel::getPropData(std::int64_t itemId) const
{
    // A batch with nvalidsec 0 wins outright and is returned as the shared record; the timed
    // batches of the same prop are then left out of the answer.
    for (const auto& batch : _warProps) {
        if (batch->nid == itemId && batch->nvalidsec == 0) {
            return batch;
        }
    }
    PropSummary summary;
    summary.nid = itemId;
    bool first = true;
    for (const auto& batch : _warProps) {
        if (batch->nid != itemId) {
            continue;
        }
        // Adds up the batches without looking at their time: timed batches of 3 and 2 add 5. The
        // info entries keep each batch's own count and times, so a caller can pass them to
        // getPropTryTime.
        summary.ncounter += batch->ncounter;
        if (first) {
            summary.ncountdate = batch->ncountdate;
            first = false;
        }
        summary.info.push_back({batch->ncounter, batch->nvalidsec, batch->ncountdate});
    }
    // No batch matched: the caller still gets a summary, with no info entries and dated now.
    if (first) {
        summary.ncountdate = now();
    }
    return summary;
}

std::int64_t PacketModel::getPropTryTime(std::int64_t receiptTime, std::int64_t validSec) const
{
    if (validSec <= 0) {
        return -1;
    }
    // With 60 valid seconds received at 1000, the answer is 15 at 1045 and 0 from 1060 on.
    const std::int64_t left = validSec - (now() - receiptTime);
    return left > 0 ? left : 0;
}

std::shared_ptr<WeaponRecord> PacketModel::getGunData(std::int64_t uniqueId) const
{
    const auto it = _guns.find(uniqueId);
    return it != _guns.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<WeaponRecord>> PacketModel::getGunListById(std::int64_t designId) const
{
    std::vector<std::shared_ptr<WeaponRecord>> list;
    // Walks the whole map, so the result is in order of unique id, not in message order.
    for (const auto& [uid, gun] : _guns) {
        if (gun->nid == designId) {
            list.push_back(gun);
        }
    }
    return list;
}

std::int64_t PacketModel::getTryTime(std::int64_t uniqueId, int /*kind*/) const
{
    const auto gun = getGunData(uniqueId);
    if (!gun) {
        // The same answer as for a weapon whose time has run out; use getGunData to tell the two
        // apart.
        return 0;
    }
    return getPropTryTime(gun->ncountdate, gun->nvalidsec);
}

std::shared_ptr<PieceRecord> PacketModel::getEquipData(std::int64_t uniqueId) const
{
    const auto it = _equips.find(uniqueId);
    return it != _equips.end() ? it->second : nullptr;
}

std::vector<std::shared_ptr<PieceRecord>> PacketModel::getEquipListById(std::int64_t designId) const
{
    std::vector<std::shared_ptr<PieceRecord>> list;
    for (const auto& [uid, piece] : _equips) {
        if (piece->nid == designId) {
            list.push_back(piece);
        }
    }
    return list;
}

void PacketModel::updateGun(std::int64_t uniqueId, std::int64_t level)
{
    // An id that is not in the bag is ignored. The record is changed in place, so the shared
    // pointers already handed out stay current.
    if (const auto gun = getGunData(uniqueId)) {
        gun->nlevel = level;
    }
}

void PacketModel::updateEquip(std::int64_t uniqueId, std::int64_t level)
{
    if (const auto piece = getEquipData(uniqueId)) {
        piece->nlevel = level;
    }
}

void PacketModel::addEquip(const PieceRecord& piece)
{
    // Stores a copy, so later level changes do not reach the caller's piece. The index entry below
    // is added without a search, so the unique id should not be in the bag yet.
    _equips[piece.nuniqueid] = std::make_shared<PieceRecord>(piece);
    _equipIndex.push_back({piece.nid, piece.nuniqueid});
}

void PacketModel::removeEquips(const std::vector<std::int64_t>& uniqueIds)
{
    for (std::int64_t uid : uniqueIds) {
        // Erasing an unknown id does nothing, and a piece still held elsewhere lives on there
        // until its holder lets go.
        _equips.erase(uid);
    }
    // The index has to lose the same ids, or it would list pieces that getEquipData no longer
    // finds. The remaining entries keep their order, including one a caller has given them.
    std::erase_if(_equipIndex, [&uniqueIds](const EquipIndexEntry& entry) {
        return std::find(uniqueIds.begin(), uniqueIds.end(), entry.nuniqueid) != uniqueIds.end();
    });
}

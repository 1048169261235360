#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ConfigMgr;

// One row of skill_bullet (client and server halves).
struct BulletRow {
    std::int64_t id = 0;
    std::string name;
    // Resource id of the view; "-1" takes the hero owner's base bullet resource.
    std::string res;
    std::optional<std::int64_t> effectHit;
    std::optional<std::int64_t> hitWall;
    double scale = 1; // the cell's percent / 100
    std::string fire; // the owner's fire bone or slot, trimmed; empty: none
    std::optional<std::string> hitWallSound;
    std::optional<std::string> hitSound;
    std::optional<std::string> fireSound;
    std::vector<double> damage; // crash, attack, bullet ratios in ten-thousandths
    std::optional<int> typeGun;
    std::vector<double> argumentG;
    int typeBullet = 0;
    std::vector<double> argumentB;
    bool throughWall = false;
    int throughLimit = 1;
};

// A bullet row as the patterns and bullets see it: a clone reads every field through to the
// cached row until it writes one of its own.
class BulletData {
public:
    // The row of the id from the tables; nothing when the id has no row in either half.
    static std::shared_ptr<const BulletRow> load(const ConfigMgr& config, std::int64_t id);

    explicit BulletData(std::shared_ptr<const BulletRow> row) : _row(std::move(row)) {}

    BulletData clone() const { return BulletData(_own ? std::make_shared<const BulletRow>(*_own) : _row); }

    const BulletRow& row() const { return _own ? *_own : *_row; }
    // The clone's own copy, made on the first write.
    BulletRow& edit()
    {
        if (!_own) {
            _own = std::make_unique<BulletRow>(*_row);
        }
        return *_own;
    }
    bool hasOwnValues() const { return _own != nullptr; }

    BulletData(const BulletData& other) : _row(other._row), _own(other._own ? std::make_unique<BulletRow>(*other._own) : nullptr) {}
    BulletData& operator=(const BulletData& other)
    {
        if (this != &other) {
            _row = other._row;
            _own = other._own ? std::make_unique<BulletRow>(*other._own) : nullptr;
        }
        return *this;
    }
    BulletData(BulletData&&) noexcept = default;
    BulletData& operator=(BulletData&&) noexcept = default;

    std::int64_t getID() const { return row().id; }
    // argument_g at a 1-based position; an absent parameter counts as 0.
    double argG(std::size_t position) const { return at(row().argumentG, position); }
    double argB(std::size_t position) const { return at(row().argumentB, position); }
    // damage ratio at a 1-based position (crash 1, attack 2, bullet 3); absent 0.
    double damage(std::size_t position) const { return at(row().damage, position); }

private:
    static double at(const std::vector<double>& list, std::size_t position)
    {
        return position >= 1 && position <= list.size() ? list[position - 1] : 0.0;
    }

    std::shared_ptr<const BulletRow> _row;
    std::unique_ptr<BulletRow> _own;
};

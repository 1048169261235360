#pragma once

#include "app/ConfigMgr/CellParsers.h"
#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct PieceRecord;
struct WeaponRecord;

// The details pop-up of the equipment screens, added over the screen that opens it and
// removing itself when closed. For a weapon or an equipment piece: its name, level and
// attributes, the wear and upgrade buttons with their costs, a trial copy's countdown and a
// weapon's unlock ways. For a war prop: its name, description and count, its timed batches,
// the use button that makes it the prop carried into battles and, for a prop that never
// expires, the buy button.
class EquipEquipDetailsNode : public engine::Node, public IScript {
    KIND_CLASS(EquipEquipDetailsNode)
public:
    // Tabs of the equipment screen, taken as the kind of what the pop-up shows.
    enum SelectIndex { HERO = 1, WEAPON = 2, EQUIP = 3, PROP = 4 };
    static constexpr int kAttrRows = 5;
    static constexpr float kBatchRowHeight = 30.0F;
    static constexpr float kWayLineGap = 50.0F;

    EquipEquipDetailsNode(const PlazaUiContext& context, nlohmann::json row, int tab);
    static std::unique_ptr<EquipEquipDetailsNode> create(const PlazaUiContext& context, nlohmann::json row, int tab)
    {
        return std::make_unique<EquipEquipDetailsNode>(context, std::move(row), tab);
    }
    ~EquipEquipDetailsNode() override;

    void onEnter() override;
    void onExit() override;

    void onClose();
    void onUse();
    void onBuy();
    void onUpgrade();
    // The unlock button of the way at this index of the row's list.
    void onUnlock(std::size_t way);

    // The guide's anchors: 1 the upgrade button, 2 the use button, 3 the close button; the point
    // in world space and the control's size centred on it.
    std::pair<engine::Vec2, engine::Rect> getUIPosAndRect(int anchor) const;

    const nlohmann::json& getRow() const { return _row; }
    bool isOwned() const { return _weapon != nullptr || _piece != nullptr; }
    std::int64_t getTimeLeft() const { return _timeLeft; }
    const std::vector<UnlockWay>& getUnlockWays() const { return _ways; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

    // Every unit that is not 0, in order, or "已到期" for no time left.
    static std::string formatLongTime(std::int64_t seconds);
    // The first unit that is not 0 and, when the next one is not 0 either, that one too; a unit
    // followed by 0 goes on to the next unit that is not 0. "已到期" for no time left.
    static std::string formatShortTime(std::int64_t seconds);

private:
    void buildPropView();
    void buildBatchList();
    void readOwned();
    void buildCosts();
    void buildLevel();
    void buildView();
    void buildAttrRows();
    void startCountdown();
    void buildUnlock();
    void styleUnlockButton(engine::Node* button, const UnlockWay& way, std::size_t index);
    void playUnlockLook(bool fromStart);
    void showStrengthen();
    void onUpgradeReply(const nlohmann::json& reply);
    void onUnlockReply(const nlohmann::json& reply);
    void openTips(const nlohmann::json& result, int kind);
    std::int64_t uniqueId() const;
    std::int64_t rowInt(const char* key) const;
    void close();
    void registerEvents();
    void unregisterEvents();

    PlazaUiContext _context;
    nlohmann::json _row;
    int _tab = 0;
    engine::NodeRef<engine::Node> _layout;
    std::shared_ptr<WeaponRecord> _weapon;
    std::shared_ptr<PieceRecord> _piece;
    std::int64_t _timeLeft = 0;
    std::vector<UnlockWay> _ways;
    // The use button's place in the layout, to go back to after an unlock.
    engine::Vec2 _usePlace;
    // Where the unlock buttons' number texts stand in the layout (left, right).
    std::array<float, 2> _numberPlace{};
    int _effects = 0;
    bool _listening = false;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/EquipIndexEntry.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class EquipItemNode;

namespace engine {
class TableView;
class TableViewCell;
} // namespace engine

// The merge pop-up: every owned equipment piece in a list, three slots, and the merge button
// that turns three pieces of one design id into one of higher quality. Pieces held fewer than
// three times are greyed and cannot be picked. Added over the equipment screen; it removes
// itself when closed and tells every listener when it leaves the scene.
class EquipComposeNode : public engine::Node, public IScript {
    KIND_CLASS(EquipComposeNode)
public:
    static constexpr int kSlots = 3;
    static constexpr int kNeeded = 3;
    static constexpr int kCellsPerRow = 6;
    static constexpr float kListCellScale = 0.8F;
    static constexpr float kSlotCellScale = 0.6F;
    static constexpr float kRowHeight = 112.0F;

    explicit EquipComposeNode(const PlazaUiContext& context);
    static std::unique_ptr<EquipComposeNode> create(const PlazaUiContext& context)
    {
        return std::make_unique<EquipComposeNode>(context);
    }
    ~EquipComposeNode() override;

    void onEnter() override;
    void onExit() override;

    // The guide's anchor k (1 the list, 2 the merge button, 3 the close button): a world point
    // and a rectangle centred on it; nothing for another k or a control that is gone.
    std::optional<std::pair<engine::Vec2, engine::Rect>> getUIPosAndRect(int k) const;

    // Puts the piece into the first empty slot (when three of its id are owned and it is in none).
    void putIntoSlot(const EquipIndexEntry& piece);
    // Empties slot i (0 to 2).
    void emptySlot(int slot);
    void onMerge();
    void onClose();

    // The list's entries in list order, and how many pieces of each design id are owned.
    const std::vector<EquipIndexEntry>& getPieces() const { return _pieces; }
    const std::map<std::int64_t, int>& getCounts() const { return _counts; }
    // The unique id in slot i, 0 when it is empty.
    std::int64_t getSlot(int slot) const { return _slots.at(static_cast<std::size_t>(slot)); }
    engine::TableView* getList() const;
    // The cell shown for entry i of the list, when its row is in view.
    EquipItemNode* getListCell(std::size_t index) const;
    EquipItemNode* getSlotCell(int slot) const;
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void buildPieces();
    void buildList();
    engine::TableViewCell* cellAt(engine::TableView& table, long index);
    nlohmann::json rowOf(const EquipIndexEntry& piece) const;
    void checkMerge();
    void setMergeOn(bool on);
    void clearSlots();
    void onComposeReply(const nlohmann::json& reply);
    void openSucceNode(const nlohmann::json& reply);
    void openTips(const nlohmann::json& reply);
    void registerEvents();
    void unregisterEvents();
    // Draws at least at the order of the screen it was added to.
    void adoptParentOrder();

    PlazaUiContext _context;
    std::array<std::int64_t, kSlots> _slots{};
    std::vector<EquipIndexEntry> _pieces;
    std::map<std::int64_t, int> _counts;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Node> _table;
    bool _listening = false;
};

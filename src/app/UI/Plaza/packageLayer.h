#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/WarPropBatch.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

class PacketModel;
namespace engine {
class TableView;
class TableViewCell;
class Timeline;
class Widget;
} // namespace engine

// What a bag slot shows: an ordinary item by its id, or one war-prop batch.
using PackageEntry = std::variant<std::int64_t, std::shared_ptr<WarPropBatch>>;

// One slot of the bag screen: the item's icon and count, and for a timed war-prop batch its
// corner mark and a countdown that ticks once a second on the time background.
class itemNode : public engine::Node {
public:
    static constexpr float kItemIconScale = 0.76F;
    static constexpr const char* kCountdownKey = "itemNode_countdown";

    itemNode(const PlazaUiContext& context, const PacketModel* model);

    engine::Size getSize() const;
    void refreshUI(const PackageEntry& content);
    // The countdown text of s seconds left.
    void setTryTime(std::int64_t seconds);
    // On release over the slot's background the callback gets the slot's content; the touch
    // goes on to the list behind it.
    void addClickEvent(std::function<void(const std::optional<PackageEntry>&)> callback);

    const std::optional<PackageEntry>& getData() const { return data; }
    std::int64_t getSecondsLeft() const { return _secondsLeft; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void stopCountdown();

    PlazaUiContext _context;
    const PacketModel* _model = nullptr;
    engine::NodeRef<engine::Node> _layout;
    std::optional<PackageEntry> data;
    std::int64_t _secondsLeft = 0;
};

// The bag screen: the ordinary items, then the war-prop batches still valid, five to a row,
// fixed when the screen is made. A tap on a slot shows a tip with the item's name and
// description; a tap anywhere else hides it.
class packageLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(packageLayer)
public:
    static constexpr int kSlotsPerRow = 5;
    static constexpr float kRowHeight = 180.0F;
    static constexpr float kRowDelay = 0.1F;
    static constexpr const char* kCellName = "cell_node";
    static constexpr const char* kSlotName = "item_node_";

    packageLayer(PlazaUiContext context, const EventValue& data);
    ~packageLayer() override;

    void setMyGlobalZOrder(int z) override;

    long numberOfCellsInTableView() const;
    engine::Size cellSizeForTable() const;
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, long index);
    void tableCellTouched();

    void onClose();
    void hideTip();

    const std::vector<PackageEntry>& getEntries() const { return ndata; }
    int getPlayState() const { return _bPlay; }
    engine::TableView* getTable() const;
    engine::Node* getTip() const;
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }
    // The slot `slot` (1 to 5) of the row shown for index, or nullptr when that row is not in use.
    itemNode* slotAt(long row, int slot) const;

    // The countdown text: at most three units from the first that is not 0, zero units skipped.
    static std::string formatTryTime(std::int64_t seconds);

private:
    void initTbView();
    engine::TableViewCell* addItemNode(engine::TableView& table, long index);
    void refreshItem(engine::TableViewCell& cell, long index);
    void onSlotTapped(itemNode& slot, engine::TableViewCell& cell, const std::optional<PackageEntry>& content);

    PlazaUiContext _context;
    const PacketModel* _model = nullptr;
    std::vector<PackageEntry> ndata;
    std::optional<PackageEntry> clickdata;
    engine::Vec2 pos;
    int _bPlay = 0;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Node> _table;
    engine::NodeRef<engine::Node> _tip;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The details pop-up of the equipment screens, added over the screen that opens it and
// removing itself when closed. Only its war-prop view is built: the prop's name, description
// and count, its timed batches with the time each has left, the use button that makes it the
// prop carried into battles and, for a prop that never expires, the buy button.
class EquipEquipDetailsNode : public engine::Node, public IScript {
    KIND_CLASS(EquipEquipDetailsNode)
public:
    // Tabs of the equipment screen, taken as the kind of what the pop-up shows.
    enum SelectIndex { HERO = 1, WEAPON = 2, EQUIP = 3, PROP = 4 };
    static constexpr int kPropTipsKind = 5;
    static constexpr float kBatchRowHeight = 30.0F;

    // The small pop-ups the view opens as its own children (the error pop-up with a result
    // record and its kind, the prop purchase pop-up with the prop's row); none logs and does nothing.
    struct Popups {
        std::function<void(engine::Node& parent, const nlohmann::json& result, int kind)> equipTips;
        std::function<void(engine::Node& parent, const nlohmann::json& row)> equipPay;
    };

    EquipEquipDetailsNode(const PlazaUiContext& context, nlohmann::json row, int tab, Popups popups = {});
    static std::unique_ptr<EquipEquipDetailsNode> create(const PlazaUiContext& context, nlohmann::json row, int tab,
                                                         Popups popups = {})
    {
        return std::make_unique<EquipEquipDetailsNode>(context, std::move(row), tab, std::move(popups));
    }
    ~EquipEquipDetailsNode() override;

    void onEnter() override;
    void onExit() override;

    void onClose();
    void onUse();
    void onBuy();

    const nlohmann::json& getRow() const { return _row; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

    // Every unit that is not 0, in order, or "已到期" for no time left.
    static std::string formatLongTime(std::int64_t seconds);

private:
    void buildPropView();
    void buildBatchList();
    void close();
    void registerEvents();
    void unregisterEvents();

    PlazaUiContext _context;
    nlohmann::json _row;
    int _tab = 0;
    Popups _popups;
    engine::NodeRef<engine::Node> _layout;
    bool _listening = false;
};

#pragma once

#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The square tile of one weapon, equipment piece or war prop: quality frame, part corner,
// icon, level or count, and the in-use, trial and not-owned marks. It reads the models once,
// when it is made; whoever shows it makes it again to show new data.
class EquipItemNode : public engine::Node {
public:
    // Cell kinds (not the worn slots of the equipment model).
    enum PART { GUN = 1, EQUIP = 2, PROP = 3, HERO = 4 };
    static constexpr float kSmallIconScale = 0.6F;

    // row: a copy of the design row (item_weapon, item_equip or item), with `nuniqueid` when it
    // stands for one owned weapon or piece.
    EquipItemNode(const PlazaUiContext& context, nlohmann::json row, int kind);
    static std::unique_ptr<EquipItemNode> create(const PlazaUiContext& context, nlohmann::json row, int kind)
    {
        return std::make_unique<EquipItemNode>(context, std::move(row), kind);
    }

    // The callback runs when a touch ends on the background; the touch stops here unless swallow is false.
    void addClickEvent(std::function<void()> callback, bool swallow = true);
    // Marks the cell as one that cannot be picked.
    void setGray();

    int getKind() const { return _kind; }
    const nlohmann::json& getRow() const { return _row; }
    // The frame names the background and the corner took.
    const std::string& getBackgroundFrame() const { return _backgroundFrame; }
    const std::string& getCornerFrame() const { return _cornerFrame; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void build(const PlazaUiContext& context);

    nlohmann::json _row;
    int _kind = 0;
    std::string _backgroundFrame;
    std::string _cornerFrame;
    engine::NodeRef<engine::Node> _layout;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

class GoodItem;
class PacketModel;

// The purchase pop-up of a war prop: the shop's goods that sell it, each with its picture,
// title, price, what comes with it and a diamond buy button, and the diamonds owned when it
// opened. Its caller adds it as a child and it removes itself.
class EquipPayNode : public engine::Node, public IScript {
    KIND_CLASS(EquipPayNode)
public:
    static constexpr float kEntryWidth = 170.0F;
    static constexpr float kEntryHeight = 270.0F;

    // prop: the prop's row of the item table; its `id` is also the goods id in the shop.
    EquipPayNode(const PlazaUiContext& context, const nlohmann::json& prop);
    static std::unique_ptr<EquipPayNode> create(const PlazaUiContext& context, const nlohmann::json& prop)
    {
        return std::make_unique<EquipPayNode>(context, prop);
    }

    void onEnter() override;
    void onClose();
    void onBuy(std::int64_t rid);

    const std::vector<std::shared_ptr<GoodItem>>& getGoods() const { return _goods; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void addEntry(const GoodItem& good);

    PlazaUiContext _context;
    const PacketModel* _bag = nullptr;
    std::vector<std::shared_ptr<GoodItem>> _goods;
    engine::NodeRef<engine::Node> _layout;
};

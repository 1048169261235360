#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/RewardTipModel.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <string_view>
#include <vector>

// The reward pop-up: the last reward's goods (a reward tip or an opened chest) in a row
// centred on the holder, each with its icon, name and count, and an OK button. It takes the
// goods once, when it is made; its entering and leaving the scene are steps of the shop guide.
class NormalRewardTip : public engine::Node, public IScript, public IPop {
    KIND_CLASS(NormalRewardTip)
public:
    // Space between neighbouring goods backgrounds.
    static constexpr float kGoodsGap = 20.0F;

    // The pop-up manager's data is not read.
    NormalRewardTip(PlazaUiContext context, const EventValue& data = {});

    void onEnter() override;
    void onExit() override;

    void onOk();

    const std::vector<RewardTipModel::Goods>& getGoods() const { return _goodsList; }
    // The goods entries, in list order.
    std::vector<engine::Node*> getGoodsNodes() const;
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void buildGoods();
    std::unique_ptr<engine::Node> makeGoods(const RewardTipModel::Goods& goods);

    PlazaUiContext _context;
    RewardTipModel* _model = nullptr;
    std::vector<RewardTipModel::Goods> _goodsList;
    engine::NodeRef<engine::Node> _layout;
    std::vector<engine::NodeRef<engine::Node>> _goodsNodes;
};

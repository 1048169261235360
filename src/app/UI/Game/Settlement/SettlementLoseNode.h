#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Game/Settlement/SettlementContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <string_view>

// The lose pop-up: the goods picked in the battle; a tap asks the lobby to take the player back.
class SettlementLoseNode : public engine::Node, public IScript, public IPop {
    KIND_CLASS(SettlementLoseNode)
public:
    explicit SettlementLoseNode(SettlementContext context);
    ~SettlementLoseNode() override;

    void setMyGlobalZOrder(int z) override;
    void onTap();
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    SettlementContext _context;
    engine::NodeRef<engine::Node> _layout;
    bool _asked = false;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Game/Settlement/SettlementContext.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>


// The win pop-up: the three stars, the three goals, one chest per lit star opened in turn
// 3 s apart, and the goods picked in the battle merged with the chests' contents.
class SettlementWinNode : public engine::Node, public IScript, public IPop {
    KIND_CLASS(SettlementWinNode)
public:
    // Seconds after a chest opens: its rewards fly out, the row is laid out again, the next.
    static constexpr double kFlyDelay = 0.8;
    static constexpr double kMoveTime = 0.2;
    static constexpr double kRelayoutAt = 2.0;
    static constexpr double kNextBoxAt = 3.0;

    // One goods of the reward row.
    struct RewardEntry {
        std::int64_t nid = 0;
        engine::NodeRef<engine::Node> item;
        std::int64_t nnum = 0;
    };

    explicit SettlementWinNode(SettlementContext context);
    ~SettlementWinNode() override;

    void setMyGlobalZOrder(int z) override;
    void onExit() override;
    // The guide's settlement anchors: 1 the reward row, 2 the third goal row.
    std::optional<engine::Vec2> getUIPos(int anchor) const;

    void onTap();
    int getPlayFlag() const { return _bPlay; }
    int getAllBox() const { return _AllBox; }
    int getCurGetBox() const { return _curGetBox; }
    bool isOpening() const { return _opening; }
    const std::vector<RewardEntry>& getRewardItems() const { return rewardItemArr; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }
    // The reward row's node, the parent of its items.
    engine::Node* getRewardRow() const;

private:
    void initStars();
    void initRequirements();
    void initRewards();
    void openBox(int n);
    void relayout();
    void endBox();
    std::unique_ptr<engine::Node> makeItem(std::int64_t nid, std::int64_t nnum, float& width) const;
    void setPanelTouch(bool enabled);

    SettlementContext _context;
    nlohmann::json _data;
    engine::NodeRef<engine::Node> _layout;
    int _bPlay = 0;
    int _AllBox = 0;
    int _curGetBox = 0;
    bool _opening = false;
    bool _asked = false;
    float _itemWidth = 0.0F;
    std::vector<RewardEntry> rewardItemArr;
    // Copies of rewards whose goods already had an entry, flown out and then merged into it.
    std::vector<std::pair<std::int64_t, engine::NodeRef<engine::Node>>> _mergeCopies;
};

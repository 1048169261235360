#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/ChapterItem.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HeroRecord;
namespace engine {
class Armature;
class Widget;
} // namespace engine

// One sub-stage's chest on the chapter entry pop-up: 0 locked, 1 can be opened, 2 opened;
// a tap on an openable chest asks the server to open it.
class rewardBoxNode : public engine::Node, public IScript {
    KIND_CLASS(rewardBoxNode)
public:
    rewardBoxNode(const PlazaUiContext& context, ChapterItem::Chest chest, const ChapterItem& chapter, int subStage);

    int getState() const { return _chest.bpick; }
    void onTap();
    engine::Widget* getBackground() const;

private:
    PlazaUiContext _context;
    ChapterItem::Chest _chest;
    std::int64_t _stageId = 0;
    int _subStage = 0;
    engine::NodeRef<engine::Node> _background;
};

// The chapter entry pop-up: the chapter's title, its chests and first-pass goods, the stamina
// cost, the current hero with its weapon, and the fight button that closes the lobby's curtain
// and then asks for the chapter's current sub-stage. The client tests no stamina of its own:
// the server decides.
class startGameLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(startGameLayer)
public:
    static constexpr float kChestCellWidth = 119.0F;
    static constexpr float kChestCellHeight = 100.0F;
    static constexpr float kGoodsCellWidth = 115.0F;
    static constexpr float kGoodsCellHeight = 105.0F;

    // data: the pushed (ChapterItem, chapter index); the chapter is read from the model by the index.
    startGameLayer(PlazaUiContext context, const EventValue& data);
    ~startGameLayer() override;

    void onEnter() override;
    void onExit() override;
    void preExit() override;
    void setMyGlobalZOrder(int z) override;

    void onClose();
    void onFight();
    // The chapter list was rebuilt: the chest row is refilled from it.
    void onStageRefresh();
    // The current hero changed: its display is built again.
    void rebuildHero();

    int getStageIndex() const { return _stageIndex; }
    const std::optional<ChapterItem>& getStageData() const { return _stageData; }
    std::int64_t getCostPower() const { return _costPower; }
    engine::Armature* getRole() const;
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }
    // The chest cells, sub-stage 1 first.
    std::vector<rewardBoxNode*> getBoxes() const;

private:
    void readStage();
    void buildHero();
    void releaseRole();
    void fillBoxes();
    void placeHint();
    void fillGoods();
    void showRecord();
    void registerEvents();
    void unregisterEvents();

    PlazaUiContext _context;
    int _stageIndex = 0;
    std::optional<ChapterItem> _stageData;
    std::shared_ptr<HeroRecord> _currentHeroObj;
    std::int64_t _costPower = 0;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Node> role;
    std::string _roleData; // skeleton data name of the hero display, while it is loaded
    bool _listening = false;
};

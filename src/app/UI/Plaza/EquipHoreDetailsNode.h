#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/skeleton/Armature.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct HeroRecord;

namespace engine {
class Timeline;
class Widget;
} // namespace engine

// The details pop-up of one hero of the equipment screen's hero tab: its figure holding a
// weapon, its name, its own skill, five attributes and, by ownership, the select button, the
// unlock ways with their buttons and a trial hero's countdown. Added over the screen that
// opens it; it removes itself when closed and tells every listener when it leaves the scene.
class EquipHoreDetailsNode : public engine::Node, public IScript {
    KIND_CLASS(EquipHoreDetailsNode)
public:
    static constexpr const char* kRoleDataPrefix = "subRoleAni";
    static constexpr float kFigureScale = 0.65F;
    static constexpr float kFigureDrop = 175.0F;
    static constexpr float kSkillIconScale = 0.4F;
    static constexpr float kWayLineStep = 50.0F;

    // One way of unlocking a hero: an entry "kind:value:count" of the row's unlock list.
    struct UnlockWay {
        int kind = 0; // 1 diamonds, 2 passing a stage, 4 an item
        std::int64_t value = 0;
        std::int64_t count = 0;
    };
    enum WayKind { DIAMOND = 1, STAGE = 2, ITEM = 4 };

    // heroRow: the client unit_hero row of the hero.
    EquipHoreDetailsNode(const PlazaUiContext& context, nlohmann::json heroRow);
    static std::unique_ptr<EquipHoreDetailsNode> create(const PlazaUiContext& context, nlohmann::json heroRow)
    {
        return std::make_unique<EquipHoreDetailsNode>(context, std::move(heroRow));
    }
    ~EquipHoreDetailsNode() override;

    void onEnter() override;
    void onExit() override;

    void onClose();
    void onSelect();

    const nlohmann::json& getRow() const { return _row; }
    std::int64_t getSelectedId() const { return _selectedId; }
    engine::Armature* getFigure() const;
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

    // The entries of an unlock list; an entry that is not three whole numbers is logged and left out.
    static std::vector<UnlockWay> parseUnlockWays(const nlohmann::json& list);
    // The stage of a passing way as chapter "-" number (10105 reads 1-5).
    static std::string stageText(std::int64_t stageId);
    // The two largest units that are not 0 and stand next to each other ("1天1时"), or the
    // first one alone; "已到期" for no time left.
    static std::string formatShortTime(std::int64_t seconds);
    // A value as its shortest decimal text, in percent (ten-thousandths / 100 and "%") or plain.
    static std::string attrText(double value, bool percent);

private:
    void buildFigure();
    void buildWeapon(engine::Armature& figure);
    void buildNameAndSkill();
    void buildUnlockWays();
    void styleWayButton(engine::Widget* button, const UnlockWay& way);
    void buildBottomButtons();
    void buildAttributes();
    void refreshDiamonds();
    void startCountdown();
    void stopCountdown();
    void showTime();
    void onUnlockWay(const UnlockWay& way);
    void onUnlockReply(const nlohmann::json& reply);
    void openSucceNode(const HeroRecord& hero);
    void openTips(const nlohmann::json& reply);
    void close();
    void recycleFigure();
    void registerEvents();
    void unregisterEvents();
    std::shared_ptr<HeroRecord> ownedRecord() const;
    std::int64_t rowId() const;

    PlazaUiContext _context;
    nlohmann::json _row;
    std::int64_t _selectedId = 0;
    // The owned hero the select button picks; 0 when not owned.
    std::int64_t _uniqueId = 0;
    std::shared_ptr<HeroRecord> _hero;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Armature> _figure;
    std::string _figureData;
    engine::Timeline* _unlockLook = nullptr;
    std::int64_t _timeLeft = 0;
    bool _counting = false;
    bool _listening = false;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class EquipModel;
class HeroModel;
class PacketModel;
struct HeroRecord;
struct WornItem;
namespace engine {
class Armature;
class Button;
class TableView;
class TableViewCell;
class Timeline;
class Widget;
} // namespace engine

// The lobby's equipment and hero screen. The right half lists heroes, weapons, equipment
// pieces or war props in rows of three, with sub-tabs for weapons and pieces and the merge
// button on the equipment tab; the left half is the hero panel: the hero's figure holding its
// weapon, its skill, the six worn slots, the carried war prop, a trial countdown and four
// attribute values. Taps open the details pop-ups, which send the requests; the screen
// redraws from the lobby models when their replies are announced, and it answers the guide.
class EquipLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(EquipLayer)
public:
    // Tabs; the details pop-up takes the same numbers as the kind of what it shows.
    enum SelectIndex { hero = 1, gun = 2, equip = 3, prop = 4 };
    // Sub-tabs: an equipment sub-index is the piece's part; the weapon ones reuse 1 and 2.
    enum SelectSubIndex { allEquip = 0, maozi = 1, yifu = 2, kuzi = 3, xiezi = 4, mainGun = 1, gun2 = 2 };

    static constexpr int kItemsPerRow = 3;
    static constexpr float kHeroRowHeight = 240.0F;
    static constexpr float kItemRowHeight = 174.0F;
    static constexpr float kRowWidth = 503.0F;
    static constexpr const char* kRoleDataPrefix = "equip_role_db";
    static constexpr const char* kTryCountdownKey = "EquipLayer_tryCountdown";

    // data: the tab to open (1 to 4), or nothing for the hero tab.
    EquipLayer(PlazaUiContext context, const EventValue& data);
    ~EquipLayer() override;

    // ---- tabs and the list
    void initBtnChange(std::optional<int> tab, std::optional<int> subIndex = std::nullopt);
    void changeSubIndex(int subIndex);
    void initTableTabView(int tab);
    void initTabData(int tab);
    void initTableView(int tab);
    long numberOfCellsInTableView() const;
    engine::Size cellSizeForTable() const;
    engine::TableViewCell* tableCellAtIndex(engine::TableView& table, long index);
    void tableCellTouched();
    // record: a wear or take-off reply ({nequiptype, ...}), or null for every slot.
    void changeEquip(const nlohmann::json& record, bool noOffset = false);
    // Guide anchor k (1 to 5): {world point, rectangle centred on it}; nothing for another k.
    std::optional<std::pair<engine::Vec2, engine::Rect>> getUIPosAndRect(int k) const;
    void playLayerAnimation();

    // ---- the hero panel
    void initRoleBoneAni();
    void changeWeapon();
    void initRoleInfo();
    void refreshRoleEquip(std::optional<int> part = std::nullopt);
    void createRoleEquipItem(engine::Node* slot, const WornItem* record, int part);
    void refreshPropInfo();
    void initTryNode();
    void initHeroAttr();
    // 1: the skill balloon beside the skill button; 2: the attribute balloon beside the details button.
    void createEquipDetailsView(int kind);
    void changeHero(std::shared_ptr<HeroRecord> record = nullptr);

    void onEnter() override;
    void onExit() override;
    void preExit() override;
    void setMyGlobalZOrder(int z) override;
    void onBack();

    // The trial deadline: the first unit that is not 0 and, when the next one is not 0 too, that one.
    static std::string formatTryTime(std::int64_t seconds);
    // The node of a worn slot (EquipModel::PART), or nullptr.
    engine::Node* slotNode(int part) const;

    int getCurSelectIndex() const { return curSelectIndex; }
    int getCurSubEquipIndex() const { return curSubEquipIndex; }
    int getCurSubGunIndex() const { return curSubGunIndex; }
    const std::vector<nlohmann::json>& getCurSelectData() const { return curSelectData; }
    const std::optional<nlohmann::json>& getClickData() const { return clickData; }
    const std::shared_ptr<HeroRecord>& getCurHeroData() const { return _curheroData; }
    std::int64_t getHeroSelectId() const { return heroSelectId; }
    engine::TableView* getTable() const;
    engine::Armature* getRoleNode() const;
    const std::string& getRoleDataName() const { return _roleData; }
    engine::Node* getTip() const { return equipHoreDetailsNode.get(); }
    std::int64_t getTrySeconds() const { return _trySeconds; }
    engine::Node* getRoot() const { return _layout.get(); }
    engine::Node* find(std::string_view path) const;
    template <typename T> T* find(std::string_view path) const { return dynamic_cast<T*>(find(path)); }
    // The item of row `row` (from 0, top first) at place `place` (1 to 3), or nullptr when
    // that row is not in view.
    engine::Node* itemAt(long row, int place) const;

private:
    void wireButtons();
    void listen(bool on);
    void reloadList(bool keepOffset);
    void fillRow(engine::TableViewCell& cell, long index);
    std::unique_ptr<engine::Node> createHeroItem(const nlohmann::json& row);
    std::unique_ptr<engine::Node> createEquipItem(const nlohmann::json& row);
    void openDetails(const nlohmann::json& entry);
    void openCompose();
    void onEquipLayerClose(const nlohmann::json& entry);
    void onComposeClose();
    void releaseRole();
    void setTryTime(std::int64_t seconds);
    void removeTip();
    void placeTip(engine::Node& tip, const char* buttonPath);
    void adoptOrder(engine::Node* node) const;

    PlazaUiContext _context;
    HeroModel* _heroes = nullptr;
    PacketModel* _bag = nullptr;
    EquipModel* _equip = nullptr;

    std::shared_ptr<HeroRecord> _curheroData;
    std::int64_t heroSelectId = 0;
    engine::NodeRef<engine::Node> roleNode;
    std::string _roleData;
    engine::NodeRef<engine::Node> equipHoreDetailsNode;
    std::int64_t _trySeconds = 0;

    int curSelectIndex = hero;
    int curSubEquipIndex = allEquip;
    int curSubGunIndex = mainGun;
    std::vector<nlohmann::json> curSelectData;
    std::optional<nlohmann::json> clickData;
    engine::NodeRef<engine::Node> tableview;
    std::array<engine::NodeRef<engine::Node>, 4> btnArr;

    engine::NodeRef<engine::Node> _layout;
    engine::Timeline* _timeline = nullptr;
    bool _listening = false;
};

/*
 * Fills one balloon layout in two alternative ways: a skill's name and description as labels made
 * on the spot, or rows already in the layout filled with attribute numbers. Both ways start by
 * removing the labels of an earlier call and settling which hero is meant, so a node can be
 * switched from one view to the other. The skill view hides the rows and the attribute view shows
 * them again. The models come from the plaza managers at construction and may stay null, in which
 * case ids fall back to 0 and numbers to zero.
 */
#include "app/UI/Plaza/EquipTxtNode.h"

#include "app/Common/Common.h"
#include "app/Common/UIUTIL.h"
#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/PlazaManager/EquipMgr.h"
#include "app/PlazaManager/EquipModel.h"
#include "app/PlazaManager/HeroMgr.h"
#include "app/PlazaManager/HeroModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"

#include <cstdio>

KIND_DEFINE_NODE(EquipTxtNode, "Node", IScript)

namespace {

constexpr engine::Color4B kNameColour{255, 242, 101, 255};
constexpr engine::Color4B kDescColour{43, 198, 255, 255};
constexpr float kNameSize = 26.0F;
constexpr float kDescSize = 22.0F;
constexpr float kDescLineHeight = 30.0F;
// The text fills the balloon to its right edge: kTextLeft 40 plus the 300 of kTextWidth is this
// 340, so the three values change together.
constexpr float kBalloonWidth = 340.0F;
constexpr float kBalloonMargin = 80.0F;
constexpr float kTextLeft = 40.0F;
constexpr float kNameBase = 61.0F;
constexpr float kDescBase = 28.0F;
constexpr float kBonusGap = 5.0F;

} // namespace

std::string EquipTxtNode::formatValue(double value)
{
    char buffer[64];
    // The %g form drops trailing zeros, so 12.50 prints as 12.5, and rounding to 14 digits turns
    // 0.1 + 0.2 into 0.3. Comparing with 0.0 also catches negative zero, which would otherwise
    // print as -0.
    std::snprintf(buffer, sizeof buffer, "%.14g", value == 0.0 ? 0.0 : value);
    return buffer;
}

EquipTxtNode::EquipTxtNode(const PlazaUiContext& context) : engine::Node("EquipTxtNode"), _context(context)
{
    if (PlazaMgr* plaza = _context.plaza) {
        if (HeroMgr* heroMgr = plaza->getHeroMgr()) {
            _heroes = heroMgr->getModel();
        }
        if (EquipMgr* equipMgr = plaza->getEquipMgr()) {
            _equip = equipMgr->getModel();
        }
    }
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_equipTxtNode);
    if (layout == nullptr) {
        engine::logError("EquipTxtNode: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_equipTxtNode);
        // An empty node stands in for the layout, so _layout has a node to hold the labels even
        // after a failed load; the rows and the background are then simply not there.
        layout = engine::Node::create();
    }
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));
}

engine::Node* EquipTxtNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

std::int64_t EquipTxtNode::heroIdOr(const HeroRecord* hero) const
{
    if (hero != nullptr) {
        return hero->nid;
    }
    // The shared pointer is held in a local so that the record stays alive while its id is read.
    const std::shared_ptr<HeroRecord> current = _heroes != nullptr ? _heroes->getCurHeroInfo() : nullptr;
    return current != nullptr ? current->nid : 0;
}

void EquipTxtNode::clearSkill()
{
    // The loop goes over the addresses of the two members, so that resetting a ref clears the
    // member itself and not a copy.
    for (engine::NodeRef<engine::Label>* label : {&_skillName, &_skillDesc}) {
        if (engine::Label* node = label->get()) {
            node->removeFromParent();
        }
        *label = engine::NodeRef<engine::Label>();
    }
}

void EquipTxtNode::showSikllDetails(const HeroRecord* hero)
{
    clearSkill();
    const std::int64_t heroId = heroIdOr(hero);
    const ConfigMgr* config = _context.config;
    std::string name;
    std::string description;
    if (config != nullptr) {
        // The hero's own skill is the second entry; the first is the shared roll.
        const nlohmann::json* skills = config->getClientProp("unit_hero", heroId, "skill_active");
        // Stays 0 when the hero has no usable second entry. The lookups below still run with that
        // id, and a text that isn't found becomes an empty string.
        std::int64_t skill = 0;
        if (skills != nullptr && skills->is_array() && skills->size() > 1 && (*skills)[1].is_number_integer()) {
            skill = (*skills)[1].get<std::int64_t>();
        } else {
            engine::logError("EquipTxtNode:showSikllDetails hero %lld has no active skill",
                             static_cast<long long>(heroId));
        }
        name = config->getClientString("skill_active", skill, "name").value_or("");
        description = config->getClientString("skill_active", skill, "description").value_or("");
    }
    engine::Node* root = _layout.get();
    engine::Label* nameLabel = Common::addLabel(root, name, kFont, kNameSize, kNameColour);
    engine::Label* descLabel = Common::addLabel(root, description, kFont, kDescSize, kDescColour);
    if (nameLabel == nullptr || descLabel == nullptr) {
        return;
    }
    nameLabel->setAnchorPoint({0.0F, 0.5F});
    descLabel->setAnchorPoint({0.0F, 1.0F});
    // Width and line height are set before the height is read below, because the height of the
    // wrapped text depends on both.
    descLabel->setDimensions(kTextWidth, 0.0F);
    descLabel->setLineHeight(kDescLineHeight);
    _skillName = nameLabel;
    _skillDesc = descLabel;

    // All vertical places follow from the description's height. With t = 60 the balloon is 140
    // high, the name is centred at 121, and the description hangs from 88 down to 28, the same
    // lower edge for every length of text.
    const float t = descLabel->getContentSize().height;
    if (auto* background = find<engine::ImageView>("/detailsImageView")) {
        background->setContentSize({kBalloonWidth, kBalloonMargin + t});
    }
    nameLabel->setPosition({kTextLeft, kNameBase + t});
    descLabel->setPosition({kTextLeft, kDescBase + t});
    for (std::size_t row = 1; row <= kAttrRows.size(); ++row) {
        UIUTIL::setShown(find("/node_" + std::to_string(row)), false);
    }
}

void EquipTxtNode::initAttr(const HeroRecord* hero)
{
    clearSkill();
    const std::int64_t heroId = heroIdOr(hero);
    const std::map<std::string, double> own =
        _heroes != nullptr ? _heroes->getHeroAttr(heroId) : std::map<std::string, double>{};
    // The bonus is asked for without a hero id, so the hero argument changes the first number of a
    // row but not the one in brackets.
    const EquipModel::Attributes bonus = _equip != nullptr ? _equip->getAllEquipAttr() : EquipModel::Attributes{};
    // A key the map doesn't hold counts as 0, so its row still shows a number.
    const auto valueOf = [](const auto& map, const char* key) {
        const auto it = map.find(key);
        return it != map.end() ? it->second : 0.0;
    };
    for (std::size_t i = 0; i < kAttrRows.size(); ++i) {
        const AttrRow& row = kAttrRows[i];
        // Row nodes are numbered from 1 while the table starts at 0: kAttrRows[0] fills /node_1.
        // The order of the table therefore has to match the layout.
        engine::Node* node = find("/node_" + std::to_string(i + 1));
        if (node == nullptr) {
            continue;
        }
        node->setVisible(true);
        // A divisor other than 1 marks a value kept in hundredths of a percent. For "cri" an own
        // value of 1250 shows as 12.5% and a bonus of 300 as (+3%).
        const std::string suffix = row.divisor != 1 ? "%" : "";
        auto* value = UIUTIL::find<engine::Text>(engine::NodeRef<engine::Node>(node), "/Text_v");
        auto* extra = UIUTIL::find<engine::Text>(engine::NodeRef<engine::Node>(node), "/Text_v/Text_v1");
        UIUTIL::setText(value, formatValue(valueOf(own, row.key) / row.divisor) + suffix);
        UIUTIL::setText(extra, "(+" + formatValue(valueOf(bonus, row.key) / row.divisor) + suffix + ")");
        if (value != nullptr && extra != nullptr) {
            // Measured after the text is set, since the width depends on it. The bonus is a child
            // of the value, so its place is in the value's own space: a value 60 wide puts it at x
            // 65, at half the height.
            const engine::Size size = value->getContentSize();
            extra->setPosition({size.width + kBonusGap, size.height / 2});
        }
    }
}

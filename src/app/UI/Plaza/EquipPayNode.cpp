/*
 * Builds a purchase pop-up entirely in the constructor: the prop's id selects the goods from the
 * shop model, the layout is loaded, and the list receives an entry for each good. Pictures are
 * requested per entry and appear later, when the resource manager calls back with a file. A tap on
 * a buy button ends in onBuy, which sends the request and leaves the pop-up as it is. The pop-up
 * stays until onClose takes it from its parent.
 */
#include "app/UI/Plaza/EquipPayNode.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/PlazaManager/GoodItem.h"
#include "app/PlazaManager/MallMgr.h"
#include "app/PlazaManager/MallModel.h"
#include "app/PlazaManager/MallProxy.h"
#include "app/PlazaManager/PacketMgr.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaMgr.h"
#include "app/ResMgr/ResMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <string>

KIND_DEFINE_NODE(EquipPayNode, "Node", IScript)

namespace {

constexpr float kPictureSide = 96.0F;

// Falls back to an empty node, so callers can size, place and add the result without a null check.
// The price is a blank pop-up or entry, with the reason in the log.
std::unique_ptr<engine::Node> loadOrEmpty(const char* file)
{
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(file);
    if (layout == nullptr) {
        engine::logError("EquipPayNode: the layout %s cannot be loaded", file);
        layout = engine::Node::create();
    }
    return layout;
}

// A downloaded goods picture as a texture of its own.
const engine::Texture* downloadedTexture(const std::string& file)
{
    // The counter runs across all pop-ups, so a file loaded twice is registered under two names,
    // such as "pay:a.png#1" and "pay:a.png#2", and the second load does not clash with the first.
    static unsigned loads = 0;
    const std::string name = "pay:" + file + "#" + std::to_string(++loads);
    engine::ResourceProvider& provider = engine::ResourceProvider::instance();
    std::string error;
    std::optional<engine::Image> image = provider.media().loadPicture(file, error);
    std::unique_ptr<engine::Texture> texture = image ? engine::Texture::fromImage(std::move(*image), name) : nullptr;
    if (!texture) {
        engine::logError("EquipPayNode: the goods picture %s cannot be read", file.c_str());
        return nullptr;
    }
    // Ownership moves to the provider here and the local pointer is empty afterwards, hence the
    // lookup by name for the return value.
    provider.addTexture(name, std::move(texture));
    return provider.texture(name);
}

} // namespace

EquipPayNode::EquipPayNode(const PlazaUiContext& context, const nlohmann::json& prop)
    : engine::Node("EquipPayNode"), _context(context)
{
    // Each manager may be absent. The pop-up still opens then, showing 0 diamonds without the bag
    // and an empty list without the shop.
    PlazaMgr* plaza = _context.plaza;
    PacketMgr* bag = plaza != nullptr ? plaza->getContainerMgr() : nullptr;
    _bag = bag != nullptr ? bag->getModel() : nullptr;
    MallMgr* mall = plaza != nullptr ? plaza->getMallMgr() : nullptr;
    // The end iterator doubles as "no id", so a row that is not an object and a row without the
    // key take the same branch. An id stored as a fraction, such as 3.0, is refused too.
    const auto id = prop.is_object() ? prop.find("id") : prop.end();
    if (id == prop.end() || !id->is_number_integer()) {
        engine::logError("EquipPayNode: the prop row has no id");
    } else if (const std::vector<std::shared_ptr<GoodItem>>* goods =
                   mall != nullptr && mall->getModel() != nullptr ? mall->getModel()->getGoodInfoByID(id->get<std::int64_t>())
                                                                  : nullptr) {
        // Copies the list of shared pointers, so the goods shown stay alive with the pop-up even
        // if the shop model later replaces its own list.
        _goods = *goods;
    }

    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = loadOrEmpty(DEFINE::res::sutdio::plaza_equipPropPayNode);
    // The size is set before doLayout, so that the layout pass works with the screen's size and
    // not the one stored in the layout.
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));
    if (std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(DEFINE::res::sutdio::plaza_equipPropPayNode)) {
        static_cast<engine::Timeline*>(_layout->runAction(std::move(timeline)))->play("play", false);
    }

    UIUTIL::setText(find("/Node_31/Image_2/diamonText"), std::to_string(_bag != nullptr ? _bag->getDiamondNum() : 0));
    UIUTIL::addTouchEvent(find<engine::Widget>("/Node_31/closeBtn"), [this](engine::Widget*, const EventValue&) { onClose(); });
    if (auto* list = find<engine::ListView>("/Node_31/ListView_1")) {
        list->setScrollBarEnabled(false);
    }
    // Runs last in the constructor because addEntry looks the list up inside _layout.
    for (const std::shared_ptr<GoodItem>& good : _goods) {
        if (good != nullptr) {
            addEntry(*good);
        }
    }
}

engine::Node* EquipPayNode::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void EquipPayNode::addEntry(const GoodItem& good)
{
    auto* list = find<engine::ListView>("/Node_31/ListView_1");
    if (list == nullptr) {
        return;
    }
    auto entry = engine::Widget::create();
    entry->setContentSize({kEntryWidth, kEntryHeight});
    std::unique_ptr<engine::Node> item = loadOrEmpty(DEFINE::res::sutdio::plaza_equipPropPayitemNode);
    // Centres the item in its entry: 170 by 270 gives the position (85, 135).
    item->setPosition({kEntryWidth / 2, kEntryHeight / 2});
    engine::NodeRef<engine::Node> root(entry->addChild(std::move(item), 0, std::string("payItem")));
    UIUTIL::setText(UIUTIL::find(root, "/daojudikuang_1/Text_Name"), good.getTitle().value_or(""));
    UIUTIL::setText(UIUTIL::find(root, "/daojudikuang_1/Text_price"), std::to_string(good.getPriveNum()));
    UIUTIL::setText(UIUTIL::find(root, "/daojudikuang_1/Text_give"), good.getDesc().value_or(""));
    // The handler keeps its own copy of the rid and does not refer to the good.
    UIUTIL::addTouchEvent(UIUTIL::find<engine::Widget>(root, "/daojudikuang_1/anniu_zuanshi_2"),
                          [this, rid = good.getRid()](engine::Widget*, const EventValue&) { onBuy(rid); });

    auto* picture = UIUTIL::find<engine::Sprite>(root, "/daojudikuang_1/propImg");
    // Hidden until its texture is there, so a slow or failed download leaves an empty place and
    // not the layout's placeholder.
    UIUTIL::setShown(picture, false);
    if (picture != nullptr && _context.res != nullptr) {
        const std::int64_t pictureId = good.getPicID();
        // The pop-up may be closed before the download ends. The callback therefore holds a node
        // reference, tests it for null, and captures nothing of the pop-up itself.
        engine::NodeRef<engine::Sprite> target(picture);
        _context.res->getRemoteRes(pictureId, [target, pictureId](const std::string&, const std::string& path,
                                                                  std::int64_t id) -> EventValue {
            engine::Sprite* sprite = target.get();
            if (sprite == nullptr || id != pictureId) {
                return {};
            }
            if (const engine::Texture* texture = downloadedTexture(path)) {
                sprite->setTexture(texture);
                const engine::Size size = sprite->getContentSize();
                const float side = std::max(size.width, size.height);
                // Shrinks large pictures to fit and leaves small ones alone: 192 by 128 is scaled
                // by 0.5 to 96 by 64, while 60 by 60 keeps scale 1. A size of zero also takes the
                // 1 branch, so there is no division by zero.
                sprite->setScale(side > kPictureSide ? kPictureSide / side : 1.0F);
                sprite->setVisible(true);
            }
            return {};
        });
    }
    list->pushBackCustomItem(std::move(entry));
}

void EquipPayNode::onEnter()
{
    engine::Node::onEnter();
    // The parent is not known in the constructor, so the order is taken over on entering. It is
    // only ever raised: under a parent at 5 a pop-up at 0 goes to 5, under a parent at 0 it keeps
    // its own.
    if (const engine::Node* parent = getParent(); parent != nullptr && parent->getGlobalZOrder() > getGlobalZOrder()) {
        UIUTIL::setGlobalZOrder(this, parent->getGlobalZOrder());
    }
}

// Sends the request and drops the call's result; neither the list nor the diamond count changes
// here. Without the shop or its proxy the tap does nothing.
void EquipPayNode::onBuy(std::int64_t rid)
{
    MallMgr* mall = _context.plaza != nullptr ? _context.plaza->getMallMgr() : nullptr;
    if (MallProxy* proxy = mall != nullptr ? mall->getProxy() : nullptr) {
        (void)proxy->sendMallBuy(rid);
    }
}

// The parent owns this node, so the call can end its life; nothing may use members after it.
void EquipPayNode::onClose() { removeFromParent(); }

/*
 * Represents a drop that is pooled and reused: type and id select its icon and texts, and
 * collecting an item reports the pick and lets the view fly to the hero. The completion callback
 * waits in _collectDone until the view can fly, then moves to the view; onCollect tries this at
 * once and each onUpdate tries again. Both reuse and unuse clear it, so it cannot carry over to
 * the next use.
 */
#include "app/GameManager/Drop/DropItem.h"

#include "app/ConfigMgr/ConfigMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/FillFormat.h"
#include "app/UI/Game/DropItemNode.h"

#include <memory>

KIND_DEFINE(DropItem, IScript, IPoolNode)

DropItem::DropItem(const ConfigMgr& config, engine::PhysicsWorld* world, std::int64_t type,
                   std::optional<std::int64_t> id)
    : _config(config), _tp(type), _id(id.value_or(0))
{
    bindNode(DropItemNode::create(world, static_cast<int>(type)));
    if (id) {
        loadLooks();
    }
}

DropItem::~DropItem() = default;

DropItemNode* DropItem::getDropNode() const
{
    return dynamic_cast<DropItemNode*>(getNode());
}

void DropItem::setTypeAndID(std::int64_t type, std::int64_t id, std::int64_t num, std::int64_t productorType,
                            std::int64_t waveID)
{
    _num = num;
    _productorType = productorType;
    _waveID = waveID;
    // The looks are reloaded only when they would differ. The flag covers a drop made without an
    // id: its _id is 0, so a first call with id 0 would otherwise look unchanged.
    if (!_looksLoaded || type != _tp || id != _id) {
        _tp = type;
        _id = id;
        loadLooks();
    }
}

void DropItem::loadLooks()
{
    auto client = [&](const char* table, const char* column) {
        // A missing entry reads as empty text.
        return _config.getClientString(table, _id, column).value_or(std::string());
    };
    _looksLoaded = true;
    // The previous use may have been a skill, and the item case sets neither text.
    _title.clear();
    _desc.clear();
    switch (_tp) {
    case ACTIVE_SKILL:
        _res = DEFINE::fillFormat(DEFINE::res::skill::active_icon, client("skill_active", "res_drop"));
        _title = client("skill_active", "name");
        _desc = client("skill_active", "description");
        break;
    case PASSIVE_SKILL:
        _res = DEFINE::fillFormat(DEFINE::res::skill::passive_icon, client("skill_passive", "res_drop"));
        _title = client("skill_passive", "name");
        _desc = client("skill_passive", "description");
        break;
    case ITEM:
        _res = DEFINE::fillFormat(DEFINE::res::item::icon, client("item", "icon"));
        break;
    default:
        _res.clear();
        break;
    }
    if (DropItemNode* node = getDropNode()) {
        node->reloadImg(_res);
    }
}

void DropItem::sendPick() const
{
    if (_tp == ITEM && _pickSender) {
        _pickSender(_tp, _id, _num, _productorType, _waveID);
    }
}

// Drops other than items finish at once and send no pick. The callback must hold a function, as it
// is called here without a test.
void DropItem::onCollect(std::function<void()> done)
{
    if (_tp != ITEM) {
        done();
        return;
    }
    // Sent before the flight, so the pick counts even when there is no view to fly.
    sendPick();
    DropItemNode* node = getDropNode();
    if (node == nullptr) {
        done();
        return;
    }
    // The view flies on the map: the hero's body in the view's parent space.
    TargetProvider target = _heroTarget;
    engine::NodeRef<engine::Node> self(node);
    // The finder captures a copy of the target provider and a node reference instead of this, and
    // gives no position when either yields nothing.
    node->setHeroFinder([target, self]() -> std::optional<engine::Vec2> {
        engine::Node* view = self.get();
        const std::optional<engine::Vec2> at = target ? target() : std::nullopt;
        if (view == nullptr || !at) {
            return std::nullopt;
        }
        engine::Node* parent = view->getParent();
        return parent != nullptr ? parent->convertToNodeSpace(*at) : *at;
    });
    _collectDone = std::move(done);
    handOverCompletion();
}

void DropItem::handOverCompletion()
{
    DropItemNode* node = getDropNode();
    if (_collectDone && node != nullptr && node->canFly()) {
        node->setEndCallback(std::move(_collectDone));
        // A moved-from function has no promised state; setting it to null keeps later updates from
        // handing it over again.
        _collectDone = nullptr;
    }
}

void DropItem::reuse()
{
    _collectDone = nullptr;
    if (DropItemNode* node = getDropNode()) {
        node->setEndCallback(nullptr);
        node->enter();
        node->openCollider();
    }
}

void DropItem::unuse()
{
    // A completion still waiting here is dropped without being run.
    _collectDone = nullptr;
    if (DropItemNode* node = getDropNode()) {
        node->out();
        node->closeCollider();
        node->setEndCallback(nullptr);
    }
}

void DropItem::onPreUpdate(double dt)
{
    if (DropItemNode* node = getDropNode()) {
        node->onPreUpdate(dt);
    }
}

void DropItem::onUpdate(double dt)
{
    // Comes before the view's update, so a view that can now fly has its callback before it takes
    // this step.
    handOverCompletion();
    if (DropItemNode* node = getDropNode()) {
        node->onUpdate(dt);
    }
}

void DropItem::onLateUpdate(double dt)
{
    if (DropItemNode* node = getDropNode()) {
        node->onLateUpdate(dt);
    }
}

/*
 * Runs four separate pop-up stacks that share the same code and differ in base draw order and in
 * how entries are keyed. A push looks up the id's factory, adds the new node to the current scene
 * and records it; restack then renumbers the stack and leaves only its top visible. Closing
 * removes the entry and node and shows the next one down. Since scenes own the nodes, an entry's
 * node is tested before its pop pointer is used.
 */
#include "app/PopMgr/PopMgr.h"

#include "app/Define/DEFINE.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"

#include <algorithm>

KIND_DEFINE(PopMgr, IScript, IGameMgr)

namespace {

// Adds the visible origin, because the visible area need not begin at zero: origin (0, 40) with
// size 720 x 1280 gives (360, 680).
engine::Vec2 screenCentre()
{
    const engine::Director& director = engine::Director::getInstance();
    const engine::Vec2 origin = director.getVisibleOrigin();
    const engine::Size size = director.getVisibleSize();
    return {origin.x + size.width / 2, origin.y + size.height / 2};
}

} // namespace

PopMgr::PopMgr(ParentProvider parentProvider) : _parentProvider(std::move(parentProvider)) {}

PopMgr::~PopMgr() = default;

// The shape depends on the count: a receiver gets an empty value for none, the bare value for one
// and a list from two upwards.
EventValue PopMgr::packData(std::vector<EventValue> values)
{
    if (values.empty()) {
        return {};
    }
    if (values.size() == 1) {
        return values.front();
    }
    return EventValue(std::move(values));
}

// ---- registries

void PopMgr::registerIn(Stack& stack, std::string_view id, PopFactory factory)
{
    // The first registration of an id wins; a later one is logged and its factory dropped.
    if (stack.registry.find(id) != stack.registry.end()) {
        engine::logError("function PopMgr:register%s already has ID[%s]", stack.suffix, std::string(id).c_str());
        return;
    }
    stack.registry.emplace(std::string(id), std::move(factory));
}

void PopMgr::unregisterIn(Stack& stack, std::string_view id)
{
    auto found = stack.registry.find(id);
    if (found == stack.registry.end()) {
        engine::logError("function PopMgr:unregister%s not has ID[%s]", stack.suffix, std::string(id).c_str());
        return;
    }
    stack.registry.erase(found);
}

void PopMgr::registerCustomPopLayer(std::string_view id, PopFactory factory) { registerIn(_custom, id, std::move(factory)); }
void PopMgr::unregisterCustomPopLayer(std::string_view id) { unregisterIn(_custom, id); }
void PopMgr::registerNormalPopLayer(std::string_view id, PopFactory factory) { registerIn(_normal, id, std::move(factory)); }
void PopMgr::unregisterNormalPopLayer(std::string_view id) { unregisterIn(_normal, id); }
void PopMgr::registerNormalTipLayer(std::string_view id, PopFactory factory) { registerIn(_tips, id, std::move(factory)); }
void PopMgr::unregisterNormalTipLayer(std::string_view id) { unregisterIn(_tips, id); }
void PopMgr::registerRewardTipLayer(std::string_view id, PopFactory factory) { registerIn(_rewardTips, id, std::move(factory)); }
void PopMgr::unregisterRewardTipLayer(std::string_view id) { unregisterIn(_rewardTips, id); }

// ---- pushes

IPop* PopMgr::pushFrontCustomPop(std::string_view id, const EventValue& data) { return push(_custom, id, data, true); }
void PopMgr::pushBackCustomPop(std::string_view id, const EventValue& data) { push(_custom, id, data, false); }
IPop* PopMgr::pushFrontNormalPop(std::string_view id, const EventValue& data) { return push(_normal, id, data, true); }
void PopMgr::pushBackNormalPop(std::string_view id, const EventValue& data) { push(_normal, id, data, false); }
IPop* PopMgr::pushFrontTip(std::string_view id, const EventValue& data) { return push(_tips, id, data, true); }
void PopMgr::pushBackTip(std::string_view id, const EventValue& data) { push(_tips, id, data, false); }
IPop* PopMgr::pushFrontRewardTip(std::string_view id, const EventValue& data) { return push(_rewardTips, id, data, true); }
void PopMgr::pushBackRewardTip(std::string_view id, const EventValue& data) { push(_rewardTips, id, data, false); }

// Fills entry only after the node has joined the scene. On the earlier failures the unique_ptr
// still owns the node and destroys it on return, so nothing is left behind.
bool PopMgr::create(Stack& stack, std::string_view id, const EventValue& data, Entry& entry)
{
    const std::string idText(id);
    auto found = stack.registry.find(id);
    if (found == stack.registry.end()) {
        if (stack.flag == 0) {
            engine::logError("function PopMgr:_pushLayer not has script ID[%s]", idText.c_str());
        } else {
            engine::logError("function PopMgr:_addLayer not has script ID[%s] flag[%d]", idText.c_str(), stack.flag);
        }
        return false;
    }
    // Asked for at each creation, since the current scene changes between pushes.
    engine::Node* parent = _parentProvider ? _parentProvider() : nullptr;
    if (parent == nullptr) {
        engine::logError("PopMgr:_pushLayer no current scene for ID[%s]", idText.c_str());
        return false;
    }
    std::unique_ptr<engine::Node> node = found->second(data);
    auto* pop = dynamic_cast<IPop*>(node.get());
    if (pop == nullptr) {
        engine::logError("PopMgr:_pushLayer err ID [%s] is not IPop", idText.c_str());
        return false;
    }
    std::string key = idText;
    if (stack.flag != 0) {
        auto* script = dynamic_cast<IScript*>(node.get());
        if (script == nullptr) {
            engine::logError("PopMgr:_addLayer err ID [%s] is not IScript", idText.c_str());
            return false;
        }
        // The object id tells apart several pop-ups opened under the same id, which these stacks
        // allow.
        key = std::to_string(script->getObjID());
    }
    pop->setPopName(idText);
    node->setPosition(screenCentre());
    // Ownership passes to the parent here; pop stays usable as a plain pointer only while that
    // node lives.
    engine::Node* added = parent->addChild(std::move(node));
    if (added == nullptr) {
        return false;
    }
    pop->setMyGlobalZOrder(DEFINE::renderOder::UIPOP);
    entry = Entry{std::move(key), idText, engine::NodeRef<engine::Node>(added), pop};
    // The pop-up may have closed itself while setting up.
    return alive(entry);
}

// On the custom stack (flag 0) a live pop-up of the same id is moved and given the new data
// instead of being built twice. The other stacks skip the search and build a new one each time.
IPop* PopMgr::push(Stack& stack, std::string_view id, const EventValue& data, bool front)
{
    Entry entry;
    auto live = stack.flag == 0 ? std::find_if(stack.entries.begin(), stack.entries.end(),
                                               [&](const Entry& e) { return e.key == id; })
                                : stack.entries.end();
    if (live != stack.entries.end() && !alive(*live)) {
        // Its node went with an earlier scene: never touch it again, open a new one.
        engine::logError("PopMgr:_pushLayer ID [%s] lost its node, opening it again", live->id.c_str());
        stack.entries.erase(live);
        live = stack.entries.end();
    }
    if (live != stack.entries.end()) {
        // Taken out of the list before reloadData, so whatever that hook does to the stack cannot
        // invalidate the entry in use.
        entry = std::move(*live);
        stack.entries.erase(live);
        entry.pop->reloadData(data);
        // The pop-up may have closed itself on the new data; the rest is then restacked and no
        // pop-up is returned.
        if (!alive(entry)) {
            restack(stack);
            return nullptr;
        }
    } else if (!create(stack, id, data, entry)) {
        return nullptr;
    }
    if (front) {
        stack.entries.push_back(std::move(entry));
    } else {
        // The bottom of the stack is the front of the vector, so a back push stays hidden unless
        // the stack was empty.
        stack.entries.insert(stack.entries.begin(), std::move(entry));
    }
    restack(stack);
    if (stack.entries.empty() || !alive(stack.entries.back())) {
        return nullptr;
    }
    return stack.entries.back().pop;
}

// Drops entries whose node is gone, hides the rest and numbers them from the bottom: three live
// custom pop-ups get local orders 101, 102 and 103. Showing the top comes last, as the loop has
// hidden it too.
void PopMgr::restack(Stack& stack)
{
    int position = 0;
    for (auto it = stack.entries.begin(); it != stack.entries.end();) {
        if (!alive(*it)) {
            // The id has no live pop-up any more: its node went with an earlier scene.
            engine::logError("PopMgr:_pushLayer err ID [%s]", it->id.c_str());
            it = stack.entries.erase(it);
            continue;
        }
        ++position;
        it->pop->hide();
        it->node->setLocalZOrder(stack.baseOrder + position);
        ++it;
    }
    showTop(stack);
}

void PopMgr::showTop(Stack& stack)
{
    if (!stack.entries.empty() && alive(stack.entries.back())) {
        stack.entries.back().pop->show();
    }
}

// ---- pops

void PopMgr::popCustomPop(KindObject* pop) { this->pop(_custom, pop); }
void PopMgr::popNormalPop(KindObject* pop) { this->pop(_normal, pop); }
void PopMgr::popTip(KindObject* pop) { this->pop(_tips, pop); }
void PopMgr::popRewardTip(KindObject* pop) { this->pop(_rewardTips, pop); }

// Closes a pop-up wherever it sits in the stack; one that is not on top is logged but still
// closed. The key is rebuilt just as create made it, the id for the custom stack and the object id
// for the others.
void PopMgr::pop(Stack& stack, KindObject* object)
{
    auto* pop = dynamic_cast<IPop*>(object);
    if (pop == nullptr) {
        return;
    }
    auto* node = dynamic_cast<engine::Node*>(object);
    std::string key = pop->getPopName();
    if (stack.flag != 0) {
        auto* script = dynamic_cast<IScript*>(object);
        if (script == nullptr) {
            return;
        }
        key = std::to_string(script->getObjID());
    }
    if (stack.entries.empty() || stack.entries.back().key != key) {
        engine::logError("function PopMgr:_popLayer  ID[%s] is not first pop ", pop->getPopName().c_str());
    }
    // Only the live instance itself is taken off: an older instance of the same id that is
    // handed back must not close the one that replaced it.
    auto found = std::find_if(stack.entries.begin(), stack.entries.end(), [&](const Entry& e) {
        return e.key == key && e.node.get() == node;
    });
    if (found != stack.entries.end()) {
        // Erased before exit runs, so a push or close made from that hook already finds the stack
        // without this pop-up.
        stack.entries.erase(found);
    }
    if (engine::NodeRef<engine::Node>(node).get() != nullptr) {
        // The hook needs the object intact, and removal from the parent may destroy it, so exit
        // comes first.
        pop->exit();
        node->removeFromParent();
    }
    showTop(stack);
}

// ---- whole manager

void PopMgr::prePopAllLayer()
{
    for (Stack* stack : {&_custom, &_normal, &_tips, &_rewardTips}) {
        // The entries are moved to a local list first, so a hook that pushes or closes a pop-up
        // cannot disturb this loop.
        std::vector<Entry> entries = std::move(stack->entries);
        stack->entries.clear();
        for (Entry& entry : entries) {
            if (alive(entry)) {
                entry.pop->preExit();
            }
        }
    }
}

void PopMgr::exit()
{
    for (Stack* stack : {&_custom, &_normal, &_tips, &_rewardTips}) {
        std::vector<Entry> entries = std::move(stack->entries);
        stack->entries.clear();
        // Cleared before the hooks run, so a pop-up cannot reopen anything on this stack while it
        // is closing.
        stack->registry.clear();
        for (Entry& entry : entries) {
            if (alive(entry)) {
                entry.pop->exit();
            }
            // Asked again, because the exit hook may already have removed the node.
            if (engine::Node* node = entry.node.get(); node != nullptr) {
                node->removeFromParent();
            }
        }
    }
    IGameMgr::exit();
}

std::vector<std::string> PopMgr::getCustomStack() const
{
    std::vector<std::string> ids;
    for (const Entry& entry : _custom.entries) {
        ids.push_back(entry.id);
    }
    return ids;
}

IPop* PopMgr::getCustomPop(std::string_view id) const
{
    // Reads without pruning: an entry whose node has gone is passed over here and stays listed
    // until a later push or restack removes it.
    for (const Entry& entry : _custom.entries) {
        if (entry.key == id && alive(entry)) {
            return entry.pop;
        }
    }
    return nullptr;
}

// Adds up the entries of the four stacks without testing their nodes.
std::size_t PopMgr::liveCount() const
{
    return _custom.entries.size() + _normal.entries.size() + _tips.entries.size() + _rewardTips.entries.size();
}

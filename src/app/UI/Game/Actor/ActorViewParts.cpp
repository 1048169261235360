#include "app/UI/Game/Actor/ActorViewParts.h"

#include "app/Define/DEFINE.h"
#include "engine/core/Node.h"
#include "engine/skeleton/Armature.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace actorview {

engine::Node* slotDisplay(engine::Armature& armature, const std::string& slot)
{
    if (!armature.hasSlot(slot)) {
        return nullptr;
    }
    if (engine::Node* display = armature.getSlotDisplay(slot); display != nullptr) {
        return display;
    }
    return armature.setSlotDisplay(slot, engine::Node::create());
}

engine::Node* slotAnchor(engine::Armature& armature, const std::string& slot)
{
    engine::Node* display = slotDisplay(armature, slot);
    if (display == nullptr) {
        return nullptr;
    }
    if (engine::Node* anchor = display->getChildByTag(0); anchor != nullptr) {
        return anchor;
    }
    return display->addChild(engine::Node::create(), 0, 0);
}

bool boxExtent(const std::vector<float>& flat, BoxExtent& out)
{
    if (flat.size() <= 6) {
        return false;
    }
    out = {flat[0], flat[0], flat[1], flat[1]};
    for (std::size_t i = 0; i + 1 < flat.size(); i += 2) {
        out.minX = std::min(out.minX, flat[i]);
        out.maxX = std::max(out.maxX, flat[i]);
        out.minY = std::min(out.minY, flat[i + 1]);
        out.maxY = std::max(out.maxY, flat[i + 1]);
    }
    return true;
}

std::string numberText(long long value)
{
    return std::to_string(value);
}

namespace {

// One number: a layout instance playing its animation once, going back to the loader's kept
// instances at the end. A kept one looks as a fresh one once it plays: the timeline sets every
// property it moves on its first frame, and the text is set here (or never, for "shanbi").
// `layout` outlives the number (the callers' names are static): a hit makes no copy of it.
void floatNumber(engine::Node* anchor, const std::string& layout, const char* animation, const std::string* text)
{
    if (anchor == nullptr) {
        return;
    }
    // A number that cannot play its animation would never leave: show none.
    std::unique_ptr<engine::Timeline> timeline = engine::LayoutLoader::loadTimeline(layout);
    std::unique_ptr<engine::Node> number = timeline ? engine::LayoutLoader::loadKept(layout) : nullptr;
    if (!number) {
        return;
    }
    if (text != nullptr) {
        if (auto* label = dynamic_cast<engine::Text*>(engine::findNodeByPath(number.get(), "/n/num"))) {
            label->setString(*text);
        }
    }
    number->setGlobalZOrder(DEFINE::renderOder::jumpWord);
    engine::Node* shown = anchor->addChild(std::move(number));
    engine::Timeline* played = timeline.get();
    shown->runAction(std::move(timeline));
    const engine::NodeRef<engine::Node> self(shown);
    played->setLastFrameCallFunc([self, file = &layout] {
        if (engine::Node* node = self.get()) {
            engine::LayoutLoader::keep(*file, node->detachFromParent());
        }
    });
    played->play(animation, false);
}

} // namespace

void showEvade(engine::Node* anchor)
{
    static const std::string layout = DEFINE::res::sutdio::shanbi;
    floatNumber(anchor, layout, "shanbi", nullptr);
}

void showCrit(engine::Node* anchor, double value)
{
    static const std::string layout = DEFINE::res::sutdio::baoji_label;
    const std::string text = numberText(static_cast<long long>(std::floor(value)));
    floatNumber(anchor, layout, "baoji", &text);
}

void addBlood(engine::Node* anchor, double value)
{
    static const std::string subLayout = DEFINE::res::sutdio::subBlood;
    static const std::string addLayout = DEFINE::res::sutdio::addBlood_label;
    if (value < 0) {
        const std::string text = numberText(static_cast<long long>(std::floor(value)));
        floatNumber(anchor, subLayout, "kouxue", &text);
    } else if (value > 0) {
        const std::string text = numberText(static_cast<long long>(std::ceil(value)));
        floatNumber(anchor, addLayout, "jiaxue", &text);
    }
}

} // namespace actorview

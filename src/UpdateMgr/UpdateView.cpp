/*
 * Fills the update scene with a centred layer, at most one loading animation and a stack of
 * dialogs. The scene's node tree owns all of these, while the view keeps references that it tests
 * before use. Dialogs are added at the back of _pops, and removal and lookup work from that end,
 * so the newest comes first. The loading animation and dialogs can come and go in any order.
 */
#include "UpdateMgr/UpdateView.h"

#include "UpdateMgr/UpdateLayer.h"

#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"

#include <algorithm>

// The scene must not be null, as it is used here without a test.
UpdateView::UpdateView(engine::Node* scene) : _scene(scene)
{
    auto layer = std::make_unique<UpdateLayer>();
    centre(layer.get());
    _layer = scene->addChild(std::move(layer));
}

void UpdateView::centre(engine::Node* node) const
{
    const auto& director = engine::Director::getInstance();
    const auto size = director.getVisibleSize();
    const auto origin = director.getVisibleOrigin();
    // The origin is added because the visible area needn't start at 0: origin x 20 and width 600
    // give x = 20 + 300 = 320.
    node->setPosition(origin.x + size.width / 2.0F, origin.y + size.height / 2.0F);
}

void UpdateView::addLoading()
{
    // A second call while the animation is shown does nothing, so one removeLoading is enough.
    if (_loading || !_scene) {
        return;
    }
    auto loading = engine::LayoutLoader::load(kLoadingLayout);
    if (!loading) {
        engine::logError("UpdateView:addLoading cannot load %s", kLoadingLayout);
        return;
    }
    loading->setName("loading");
    loading->setAnchorPoint({0.5F, 0.5F});
    centre(loading.get());
    // Added at 1, below the 2 used for dialogs, so a dialog stays above the loading animation.
    engine::Node* added = _scene->addChild(std::move(loading), 1);
    // A missing timeline or animation is only logged, and the node then stays up without moving.
    if (auto timeline = engine::LayoutLoader::loadTimeline(kLoadingLayout)) {
        timeline->setTag(kLoadingTimelineTag);
        auto* running = static_cast<engine::Timeline*>(added->runAction(std::move(timeline)));
        if (!running->play("loop", true)) {
            engine::logError("UpdateView:addLoading: %s has no animation \"loop\"", kLoadingLayout);
        }
    } else {
        engine::logError("UpdateView:addLoading cannot load the timeline of %s", kLoadingLayout);
    }
    _loading = added;
}

void UpdateView::removeLoading()
{
    if (engine::Node* loading = _loading.get()) {
        loading->removeFromParent();
    }
    _loading = nullptr;
}

bool UpdateView::isLoadingShown() const { return static_cast<bool>(_loading); }

void UpdateView::addUpdatePop(int kind, const std::string& text, UpdatePopTip::Callback onClose,
                              UpdatePopTip::Callback onOk, UpdatePopTip::Callback onCancel)
{
    if (!_scene) {
        return;
    }
    auto pop = std::make_unique<UpdatePopTip>();
    pop->show(kind, text, std::move(onClose), std::move(onOk), std::move(onCancel));
    centre(pop.get());
    _pops.emplace_back(_scene->addChild(std::move(pop), 2));
}

void UpdateView::removeUpdatePop()
{
    // Dialogs can also leave the scene by themselves. Their empty references are dropped first, so
    // that the call removes a dialog that is still there and isn't spent on one already gone.
    std::erase_if(_pops, [](const auto& pop) { return !pop; });
    if (_pops.empty()) {
        return;
    }
    if (UpdatePopTip* pop = _pops.back().get()) {
        pop->removeFromParent();
    }
    _pops.pop_back();
}

UpdatePopTip* UpdateView::getUpdatePop() const
{
    // Searches from the newest back and skips empty references, as this const method can't erase
    // them.
    for (auto pop = _pops.rbegin(); pop != _pops.rend(); ++pop) {
        if (UpdatePopTip* live = pop->get()) {
            return live;
        }
    }
    return nullptr;
}

std::size_t UpdateView::popCount() const
{
    return static_cast<std::size_t>(std::count_if(_pops.begin(), _pops.end(), [](const auto& pop) { return static_cast<bool>(pop); }));
}

UpdateLayer* UpdateView::getLayer() const { return _layer.get(); }

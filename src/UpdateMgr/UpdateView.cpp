#include "UpdateMgr/UpdateView.h"

#include "UpdateMgr/UpdateLayer.h"

#include "engine/core/Director.h"

#include <algorithm>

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
    node->setPosition(origin.x + size.width / 2.0F, origin.y + size.height / 2.0F);
}

void UpdateView::addLoading()
{
    if (_loading || !_scene) {
        return;
    }
    auto loading = engine::Node::create();
    loading->setName("loading");
    centre(loading.get());
    _loading = _scene->addChild(std::move(loading), 1);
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

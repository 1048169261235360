/*
 * Builds the update screen from its layout once, in the constructor, and keeps references to the
 * progress group, bar and text that every later call works through. Each call checks its reference
 * first, so a layout that did not load or lacks a node gives a screen that shows less, not a
 * crash.
 */
#include "UpdateMgr/UpdateLayer.h"

#include "engine/base/Log.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

#include <algorithm>

UpdateLayer::UpdateLayer()
{
    setName("updateLayer");
    setAnchorPoint({0.5F, 0.5F});
    auto layout = engine::LayoutLoader::load(kLayout);
    if (!layout) {
        engine::logError("UpdateLayer cannot load %s", kLayout);
        return;
    }
    setContentSize(layout->getContentSize());
    engine::Node* root = addChild(std::move(layout));
    _loading = engine::findNodeByPath(root, "/loading");
    if (engine::Node* loading = _loading.get()) {
        // A node of another type under this name casts to null and is then reported below like a
        // missing one.
        _bar = dynamic_cast<engine::LoadingBar*>(engine::findNodeByPath(loading, "/bar"));
        _txt = dynamic_cast<engine::Text*>(engine::findNodeByPath(loading, "/txt"));
        loading->setVisible(false);
    }
    if (engine::LoadingBar* bar = _bar.get()) {
        bar->setPercent(0.0F);
    }
    if (!_loading || !_bar || !_txt) {
        engine::logError("UpdateLayer: %s lacks /loading with /bar and /txt", kLayout);
    }
}

void UpdateLayer::showLoad()
{
    if (engine::Node* loading = _loading.get()) {
        loading->setVisible(true);
    }
}

bool UpdateLayer::isLoadShown() const
{
    const engine::Node* loading = _loading.get();
    return loading != nullptr && loading->isVisible();
}

void UpdateLayer::updateLoad(double percent, const std::string& text)
{
    if (engine::Text* txt = _txt.get()) {
        txt->setString(text);
    }
    if (engine::LoadingBar* bar = _bar.get()) {
        // Out-of-range input is held at the ends: 130 shows as 100 and -5 as 0.
        bar->setPercent(static_cast<float>(std::clamp(percent, 0.0, 100.0)));
    }
}

double UpdateLayer::getPercent() const
{
    const engine::LoadingBar* bar = _bar.get();
    return bar != nullptr ? bar->getPercent() : 0.0;
}

std::string UpdateLayer::getText() const
{
    const engine::Text* txt = _txt.get();
    return txt != nullptr ? txt->getString() : std::string();
}

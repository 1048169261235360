#include "UpdateMgr/UpdateLayer.h"

#include <algorithm>

UpdateLayer::UpdateLayer()
{
    setName("updateLayer");
    setAnchorPoint({0.5F, 0.5F});
    _loading = addChild(engine::Node::create(), 0, "loading");
    _loading->addChild(engine::Node::create(), 0, "bar");
    _loading->addChild(engine::Node::create(), 0, "txt");
    _loading->setVisible(false);
}

void UpdateLayer::showLoad() { _loading->setVisible(true); }

bool UpdateLayer::isLoadShown() const { return _loading->isVisible(); }

void UpdateLayer::updateLoad(double percent, const std::string& text)
{
    _text = text;
    _percent = std::clamp(percent, 0.0, 100.0);
}

/*
 * Keeps one Scale9Sprite child centred in the widget and decides which of the two sets the size.
 * While _ignoreSize is on the widget takes the picture's size; otherwise layoutRenderer stretches
 * the picture to the widget.
 */
#include "engine/ui/ImageView.h"

namespace engine {

ImageView::ImageView()
{
    setAnchorPoint(Vec2{0.5F, 0.5F});
    _renderer = addChild(std::make_unique<Scale9Sprite>(), -1);
}

std::unique_ptr<ImageView> ImageView::create(const std::string& file, TextureResType type)
{
    auto view = std::make_unique<ImageView>();
    if (!file.empty()) {
        view->loadTexture(file, type);
    }
    return view;
}

void ImageView::loadTexture(const std::string& file, TextureResType type)
{
    _file = file;
    _renderer->setImage(file, type == TextureResType::Frame);
    if (_ignoreSize) {
        // The preferred size is cleared first, so that the size read next is the picture's own and
        // not one it was stretched to earlier.
        _renderer->clearPreferredSize();
        Node::setContentSize(_renderer->getContentSize());
    }
    layoutRenderer();
}

void ImageView::setScale9Enabled(bool enabled)
{
    _renderer->setScale9Enabled(enabled);
    // Turning nine-slice on hands the size to the widget; turning it off leaves _ignoreSize as it
    // was.
    if (enabled) {
        _ignoreSize = false;
    }
    layoutRenderer();
}

void ImageView::ignoreContentAdaptWithSize(bool ignore)
{
    Widget::ignoreContentAdaptWithSize(ignore);
    if (ignore && _renderer->getTexture() != nullptr) {
        _renderer->clearPreferredSize();
        Node::setContentSize(_renderer->getContentSize());
    }
    layoutRenderer();
}

void ImageView::setContentSize(const Size& size)
{
    Node::setContentSize(size);
    if (_renderer != nullptr) {
        layoutRenderer();
    }
}

void ImageView::layoutRenderer()
{
    const Size& size = getContentSize();
    _renderer->setAnchorPoint(Vec2{0.5F, 0.5F});
    _renderer->setPosition(size.width / 2, size.height / 2);
    // While _ignoreSize is on the picture is centred but not stretched, even after setContentSize
    // gave the widget another size.
    if (!_ignoreSize) {
        _renderer->setPreferredSize(size);
    }
}

} // namespace engine

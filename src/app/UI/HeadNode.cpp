/*
 * Shows the player's head from the cached file if it exists, otherwise shows the hero icon and
 * asks the head manager to download the picture. Cached files go through loadCached, which
 * registers each read as a new texture, while the icon is an ordinary named resource. A finished
 * download can be shown through replaceImage, which changes the texture of the existing sprite and
 * keeps its area.
 */
#include "app/UI/HeadNode.h"

#include "app/HeadMgr/HeadMgr.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace {

// Text made of blanks alone gives an empty string, which the constructor treats as no address.
std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

// A sprite draws its picture at the picture's own size: the scale makes it fill the head's.
void fitPicture(engine::Sprite& image, const engine::Size& size)
{
    const engine::Texture* texture = image.getTexture();
    if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0 || size.width <= 0 || size.height <= 0) {
        return;
    }
    // A picture 200 wide in a head 50 wide gets a horizontal scale of 0.25. The axes are scaled
    // separately, so a picture of another shape is stretched to fill the head.
    image.setScale(size.width / static_cast<float>(texture->width()), size.height / static_cast<float>(texture->height()));
}

} // namespace

HeadNode::HeadNode(HeadMgr& headMgr, const std::string& headUrl, const engine::Size& size) : engine::Node("HeadNode")
{
    const std::optional<std::filesystem::path> cached = headMgr.cachePath();
    if (cached && headMgr.fileUtils().isFileExist(*cached)) {
        showImage(cached->string(), true);
    } else {
        if (const std::optional<std::string> icon = headMgr.heroIcon(); icon) {
            showImage(*icon, false);
        }
        const std::string url = trimBlanks(headUrl);
        if (!url.empty()) {
            engine::logInfo("head url %s", url.c_str());
            const auto slash = url.find_last_of('/');
            // The address is split at its last slash: "host/pics/7.png" requests "7.png" from
            // "host/pics". Without a slash, or with nothing before or after it, no download is
            // requested.
            if (slash != std::string::npos && slash > 0 && slash + 1 < url.size()) {
                headMgr.requestHead(url.substr(slash + 1), url.substr(0, slash), this);
            }
        }
    }
    if (engine::Sprite* image = _image.get(); image != nullptr) {
        image->setContentSize(size);
        fitPicture(*image, size);
    }
    // The node takes the size even without an image, so its place in a layout does not depend on
    // the picture.
    setContentSize(size);
}

const engine::Texture* HeadNode::loadCached(const std::string& file)
{
    // Shared by all head nodes: two reads of one file get names ending in, say, "#1" and "#2", so
    // the second cannot be answered with the first one's texture.
    static unsigned loads = 0;
    const std::string name = "head:" + file + "#" + std::to_string(++loads);
    engine::ResourceProvider& provider = engine::ResourceProvider::instance();
    std::string error;
    std::unique_ptr<engine::Texture> loaded;
    if (std::optional<engine::Image> image = provider.media().loadPicture(file, error)) {
        loaded = engine::Texture::fromImage(std::move(*image), name);
    }
    // A file that cannot be read still yields a texture, the provider's placeholder.
    if (!loaded) {
        engine::logError("HeadNode: the cached head %s cannot be read", file.c_str());
        return provider.placeholderTexture(file);
    }
    provider.addTexture(name, std::move(loaded));
    return provider.texture(name);
}

void HeadNode::showImage(const std::string& file, bool cached)
{
    std::unique_ptr<engine::Sprite> image = cached ? engine::Sprite::create() : engine::Sprite::create(file);
    // The cached sprite is created empty and given its texture by hand, because creating it from
    // the file name would go through the resource search.
    if (cached) {
        image->setTexture(loadCached(file));
    }
    image->setAnchorPoint(engine::Vec2{0.0F, 0.0F});
    _image = addChild(std::move(image), 0, std::string("image"));
    _imageFile = file;
}

void HeadNode::replaceImage(const std::string& file)
{
    if (engine::Sprite* image = _image.get(); image != nullptr) {
        // The size is read before the swap and put back after it, then the scale is worked out
        // again for the new picture's dimensions.
        const engine::Size size = image->getContentSize();
        image->setTexture(loadCached(file));
        image->setContentSize(size);
        fitPicture(*image, size);
        _imageFile = file;
    }
}

#include "app/UI/HeadNode.h"

#include "app/HeadMgr/HeadMgr.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace {

std::string trimBlanks(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

} // namespace

HeadNode::HeadNode(HeadMgr& headMgr, const std::string& headUrl, const engine::Size& size) : engine::Node("HeadNode")
{
    const std::optional<std::filesystem::path> cached = headMgr.cachePath();
    if (cached && headMgr.fileUtils().isFileExist(*cached)) {
        showImage(cached->string());
    } else {
        if (const std::optional<std::string> icon = headMgr.heroIcon(); icon) {
            showImage(*icon);
        }
        const std::string url = trimBlanks(headUrl);
        if (!url.empty()) {
            engine::logInfo("head url %s", url.c_str());
            const auto slash = url.find_last_of('/');
            if (slash != std::string::npos && slash > 0 && slash + 1 < url.size()) {
                headMgr.requestHead(url.substr(slash + 1), url.substr(0, slash), this);
            }
        }
    }
    if (engine::Node* image = _image.get(); image != nullptr) {
        image->setContentSize(size);
    }
    setContentSize(size);
}

void HeadNode::showImage(const std::string& file)
{
    // A plain node stands for the picture until the sprite widget is in.
    engine::Node* image = addChild(engine::Node::create(), 0, std::string("image"));
    _image = image;
    _imageFile = file;
}

void HeadNode::replaceImage(const std::string& file)
{
    if (_image) {
        _imageFile = file;
    }
}

#pragma once

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {

// A picture widget: from a file or a sheet frame, stretched to its size (nine-slice when on)
// or at the picture's own size while it adapts to its content.
class ImageView : public Widget {
public:
    ImageView();
    static std::unique_ptr<ImageView> create(const std::string& file = {}, TextureResType type = TextureResType::Local);

    void loadTexture(const std::string& file, TextureResType type = TextureResType::Local);
    const std::string& getTextureFile() const { return _file; }
    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _renderer->isScale9Enabled(); }
    void setCapInsets(float left, float top, float right, float bottom)
    {
        _renderer->setCapInsets(left, top, right, bottom);
    }
    void ignoreContentAdaptWithSize(bool ignore) override;
    void setContentSize(const Size& size) override;
    Scale9Sprite* getVirtualRenderer() const { return _renderer; }
    void setGrey(bool grey) { _renderer->setGrey(grey); }

private:
    void layoutRenderer();

    Scale9Sprite* _renderer = nullptr;
    std::string _file;
};

} // namespace engine

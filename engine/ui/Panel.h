#pragma once

#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace engine {

// A container widget with an optional background colour or picture and optional clipping
// of its children to its box. Touch is off until enabled (then it swallows what it takes).
class Panel : public Widget {
public:
    Panel();
    static std::unique_ptr<Panel> create(const Size& size = {});

    void setBackGroundColor(const Color3B& color);
    void setBackGroundColorOpacity(unsigned char opacity) { _backgroundOpacity = opacity; }
    void setBackGroundColorEnabled(bool enabled) { _backgroundColorOn = enabled; }
    bool isBackGroundColorEnabled() const { return _backgroundColorOn; }
    const Color3B& getBackGroundColor() const { return _backgroundColor; }
    void setBackGroundImage(const std::string& file, TextureResType type = TextureResType::Local);
    void setBackGroundImageScale9Enabled(bool enabled);
    void setBackGroundImageCapInsets(float left, float top, float right, float bottom);
    Scale9Sprite* getBackGroundImage() const { return _backgroundImage; }
    void setContentSize(const Size& size) override;

protected:
    void onDrawWidget(RenderBackend& backend, const DrawItem& item) override;

private:
    Color3B _backgroundColor;
    unsigned char _backgroundOpacity = 255;
    bool _backgroundColorOn = false;
    Scale9Sprite* _backgroundImage = nullptr;
};

} // namespace engine

/*
 * Declares a push button whose picture follows its press state, and the enum that tells how a
 * picture name is looked up. The renderers and the title are plain pointers to child nodes, while
 * the loaded flags, zoom state and title style carry what the press and title code needs from one
 * call to the next.
 */
#pragma once

#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Widget.h"

#include <string>

namespace engine {

// Frame makes loadInto pass true to setImage, Local passes false. CheckBox, ImageView and the
// layout loader share this enum.
enum class TextureResType { Local, Frame };

// A button with normal, pressed and disabled pictures and an optional title. With the press
// action on, it grows by zoomScale while held (the scale it had when pressed is restored).
// Touch is on from the start.
class Button : public Widget {
public:
    Button();
    static std::unique_ptr<Button> create(const std::string& normal = {}, const std::string& pressed = {},
                                          const std::string& disabled = {},
                                          TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    void loadTextureNormal(const std::string& file, TextureResType type = TextureResType::Local);
    void loadTexturePressed(const std::string& file, TextureResType type = TextureResType::Local);
    void loadTextureDisabled(const std::string& file, TextureResType type = TextureResType::Local);

    void setScale9Enabled(bool enabled);
    void setCapInsets(float left, float top, float right, float bottom);
    void setContentSize(const Size& size) override;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& font);
    void setTitleFontSize(float size);
    void setTitleColor(const Color3B& color);
    Label* getTitleRenderer() const { return _title; }

    void setPressedActionEnabled(bool enabled) { _pressedAction = enabled; }
    bool isPressedActionEnabled() const { return _pressedAction; }
    // Read when a press begins, so a change made while the button is held counts from the next
    // press. 0.1 grows the button to 1.1 times its scale, -0.1 shrinks it to 0.9 times.
    void setZoomScale(float scale) { _zoomScale = scale; }
    float getZoomScale() const { return _zoomScale; }

    Scale9Sprite* getRendererNormal() const { return _normal; }
    Scale9Sprite* getRendererClicked() const { return _pressed; }
    Scale9Sprite* getRendererDisabled() const { return _disabled; }

protected:
    void onPressStateChanged() override;

private:
    void loadInto(Scale9Sprite* renderer, const std::string& file, TextureResType type, bool& loaded);
    void layoutRenderers();

    Scale9Sprite* _normal = nullptr;
    Scale9Sprite* _pressed = nullptr;
    Scale9Sprite* _disabled = nullptr;
    // Null until setTitleText gets a non-empty text, so getTitleRenderer can return null.
    Label* _title = nullptr;
    // Set once a non-empty name was given for the picture. The pressed and disabled renderers are
    // shown only when their flag is set.
    bool _normalLoaded = false;
    bool _pressedLoaded = false;
    bool _disabledLoaded = false;
    bool _scale9 = false;
    bool _pressedAction = false;
    float _zoomScale = 0.1F;
    bool _zoomed = false;
    float _restScaleX = 1.0F;
    float _restScaleY = 1.0F;
    std::string _titleFont;
    float _titleSize = 24.0F;
    Color3B _titleColor;
};

} // namespace engine

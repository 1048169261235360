/*
 * Declares a two-state widget made of two child sprites, a selected flag and one callback; the
 * flag and the mark's visibility start out false and change together in setSelected.
 */
#pragma once

#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

#include <functional>

namespace engine {

// A box with a mark; a tap toggles it and reports the new state. setSelected reports nothing.
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using Callback = std::function<void(CheckBox* sender, EventType type)>;

    CheckBox();
    static std::unique_ptr<CheckBox> create(const std::string& background, const std::string& cross,
                                            TextureResType type = TextureResType::Local);

    void loadTextures(const std::string& background, const std::string& cross,
                      TextureResType type = TextureResType::Local);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // Holds a single callback: a second call replaces the first, and an empty function turns
    // reporting off.
    void addEventListener(Callback callback) { _callback = std::move(callback); }

    void onTouchEnded(Touch& touch) override;

protected:
    void onPressStateChanged() override;

private:
    Sprite* _background = nullptr;
    Sprite* _cross = nullptr;
    bool _selected = false;
    Callback _callback;
};

} // namespace engine

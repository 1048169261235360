#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Widget;
class Timeline;
} // namespace engine

class AudioMgr;

// Small helpers the login screens share.
namespace login_ui {

// The font of every text the login screens make themselves.
inline constexpr const char* kFont = "font/cuyuan.ttf";

// The screen's size in design units.
engine::Size screenSize();

// Loads a layout sized to the screen and laid out. Its timeline, when it has one, is started
// on the root and handed back through `timeline`.
[[nodiscard]] std::unique_ptr<engine::Node> loadLayout(const std::string& file, engine::Timeline** timeline = nullptr);

// The button sound, when there is an audio manager.
void playBtSound(AudioMgr* audio);

// Touch handling of the screens: the button sound on touch-down (unless mute), the scale
// kept at this call times 0.9 while pressed when pressScale is set, and the callback on
// touch-up. A missing widget is logged and gets nothing.
void addTouchEvent(engine::Widget* widget, std::function<void(engine::Widget*)> callback, AudioMgr* audio,
                   bool pressScale = false, bool mute = false);

} // namespace login_ui

/*
 * Translates SDL events into dispatcher calls. Mouse and finger positions pass through the design
 * mapping before they go on, and a press has to be seen before its moves or release are forwarded.
 * Focus loss cancels whatever touches are down.
 */
#include "engine/input/SdlTouchInput.h"

#include "engine/input/TouchDispatcher.h"

#include <SDL.h>

namespace engine {

bool SdlTouchInput::handle(const SDL_Event& event, int windowWidth, int windowHeight)
{
    TouchDispatcher& touches = TouchDispatcher::instance();
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        // SDL can also report a finger as mouse events under this id. The finger cases below
        // handle it already, so letting it through would report one touch twice.
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) {
            return false;
        }
        _mouseDown = true;
        touches.touchBegan(0, _toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !_mouseDown) {
            return false;
        }
        touches.touchMoved(0, _toDesign(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        return true;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !_mouseDown) {
            return false;
        }
        _mouseDown = false;
        touches.touchEnded(0, _toDesign(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
        return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        // SDL gives finger positions as fractions of the window: 0.5 across a window 800 wide
        // becomes 400 before the mapping.
        const Vec2 p = _toDesign(event.tfinger.x * static_cast<float>(windowWidth),
                                 event.tfinger.y * static_cast<float>(windowHeight));
        auto known = _fingers.find(static_cast<long long>(event.tfinger.fingerId));
        int id = 0;
        if (event.type == SDL_FINGERDOWN) {
            // Ids are not reused: a finger that lifts and comes down again as the second contact
            // gets 2, not 1.
            id = known != _fingers.end() ? known->second : _nextFinger++;
            _fingers[static_cast<long long>(event.tfinger.fingerId)] = id;
        } else if (known == _fingers.end()) {
            return false;
        } else {
            id = known->second;
        }
        if (event.type == SDL_FINGERDOWN) {
            touches.touchBegan(id, p);
        } else if (event.type == SDL_FINGERMOTION) {
            touches.touchMoved(id, p);
        } else {
            touches.touchEnded(id, p);
            _fingers.erase(static_cast<long long>(event.tfinger.fingerId));
        }
        return true;
    }
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
            // Cleared so that a late button release does not end a touch already cancelled.
            _mouseDown = false;
            touches.cancelAll();
        }
        return false;
    default: return false;
    }
}

} // namespace engine

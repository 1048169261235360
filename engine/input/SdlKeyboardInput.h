#pragma once

union SDL_Event;

namespace engine {

// Turns SDL keyboard events into text input: committed text (SDL_TEXTINPUT, UTF-8, also
// what an IME commits), Backspace and Enter for the attached text field.
class SdlKeyboardInput {
public:
    // Answers whether the event was one of those.
    bool handle(const SDL_Event& event);
    // SDL_StartTextInput / SDL_StopTextInput follow the attached field from now on.
    static void installPlatformHooks();
};

} // namespace engine

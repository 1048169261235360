#include "engine/input/SdlKeyboardInput.h"

#include "engine/input/TextInput.h"

#include <SDL.h>

#include <cstring>
#include <string>

namespace engine {

bool SdlKeyboardInput::handle(const SDL_Event& event)
{
    TextInputDispatcher& input = TextInputDispatcher::instance();
    switch (event.type) {
    case SDL_TEXTINPUT: {
        // The text is NUL-terminated within its fixed buffer.
        const char* text = event.text.text;
        const void* end = std::memchr(text, '\0', sizeof(event.text.text));
        input.insertText(
            std::string(text, end != nullptr ? static_cast<const char*>(end) : text + sizeof(event.text.text)));
        return true;
    }
    case SDL_KEYDOWN:
        switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: input.keyPressed(EditKey::Backspace); return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: input.keyPressed(EditKey::Enter); return true;
        default: return false;
        }
    default: return false;
    }
}

void SdlKeyboardInput::installPlatformHooks()
{
    TextInputDispatcher::instance().setPlatformHooks([] { SDL_StartTextInput(); }, [] { SDL_StopTextInput(); });
    // SDL turns text input on with the window; the IME stays closed until a field is attached.
    if (TextInputDispatcher::instance().attached() == nullptr) {
        SDL_StopTextInput();
    }
}

} // namespace engine

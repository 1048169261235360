#pragma once

#include <functional>
#include <string>

namespace engine {

// Editing keys the keyboard path passes on besides typed text.
enum class EditKey { Backspace, Enter };

// What the keyboard types into: the one attached text field.
class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    // Backspace.
    virtual void deleteBackward() = 0;
    // The other editing keys.
    virtual void keyPressed(EditKey key) = 0;
    // Another target took the keyboard.
    virtual void detachWithIME() = 0;
};

// Routes keyboard text (UTF-8, also what an IME commits) and editing keys to the one
// attached target. Text input is switched on through the platform hooks while a target is
// attached, so the IME only opens for a focused field; without hooks (headless) nothing
// platform-side happens.
class TextInputDispatcher {
public:
    static TextInputDispatcher& instance();

    // Makes `target` the attached one; the previous one is detached first.
    void attach(TextInputTarget* target);
    // Detaches `target` if it is the attached one.
    void detach(TextInputTarget* target);
    TextInputTarget* attached() const { return _target; }

    // Input: SDL events on the desktop, injected text in tests.
    void insertText(const std::string& utf8);
    void keyPressed(EditKey key);

    // Called on the first attach and the last detach (SDL_StartTextInput / SDL_StopTextInput).
    void setPlatformHooks(std::function<void()> start, std::function<void()> stop);
    // Forgets the target and the hooks (tests start each case with it).
    void reset();

private:
    TextInputTarget* _target = nullptr;
    std::function<void()> _start;
    std::function<void()> _stop;
};

// Synthetic keyboard input for tests and scripted runs.
class TextInjector {
public:
    void type(const std::string& utf8) { TextInputDispatcher::instance().insertText(utf8); }
    void backspace(int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            TextInputDispatcher::instance().keyPressed(EditKey::Backspace);
        }
    }
    void enter() { TextInputDispatcher::instance().keyPressed(EditKey::Enter); }
};

} // namespace engine

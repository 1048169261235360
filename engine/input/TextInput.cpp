/*
 * Keeps one current target for keyboard input and runs the platform hooks as it changes. Input
 * that arrives with no target is dropped.
 */
#include "engine/input/TextInput.h"

#include "engine/base/ErrorBoundary.h"

namespace engine {

TextInputDispatcher& TextInputDispatcher::instance()
{
    static TextInputDispatcher dispatcher;
    return dispatcher;
}

void TextInputDispatcher::attach(TextInputTarget* target)
{
    if (target == _target || target == nullptr) {
        return;
    }
    // The previous target may call detach from its own callback, so the pointer is compared again
    // before detaching it here. Moving from one field to another thus runs the stop hook, then the
    // start hook.
    if (_target != nullptr) {
        TextInputTarget* previous = _target;
        previous->detachWithIME();
        if (_target == previous) { // it did not let go itself
            detach(previous);
        }
    }
    _target = target;
    if (_start) {
        guardedCall("TextInput:start", _start);
    }
}

void TextInputDispatcher::detach(TextInputTarget* target)
{
    if (target == nullptr || target != _target) {
        return;
    }
    // Cleared before the hook runs, so the hook already sees no target attached.
    _target = nullptr;
    if (_stop) {
        guardedCall("TextInput:stop", _stop);
    }
}

void TextInputDispatcher::insertText(const std::string& utf8)
{
    if (_target != nullptr && !utf8.empty()) {
        _target->insertText(utf8);
    }
}

void TextInputDispatcher::keyPressed(EditKey key)
{
    if (_target == nullptr) {
        return;
    }
    if (key == EditKey::Backspace) {
        _target->deleteBackward();
    } else {
        _target->keyPressed(key);
    }
}

void TextInputDispatcher::setPlatformHooks(std::function<void()> start, std::function<void()> stop)
{
    _start = std::move(start);
    _stop = std::move(stop);
}

// Drops the hooks without running stop.
void TextInputDispatcher::reset()
{
    _target = nullptr;
    _start = nullptr;
    _stop = nullptr;
}

} // namespace engine

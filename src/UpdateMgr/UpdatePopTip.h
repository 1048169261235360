#pragma once

#include "engine/core/Node.h"

#include <functional>
#include <string>

// The update stage's dialog. Kind 0 has one confirm button; kind 1 has cancel and OK. The
// close button is there in both.
class UpdatePopTip : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr int kKindConfirm = 0;
    static constexpr int kKindOkCancel = 1;

    UpdatePopTip();

    void show(int kind, const std::string& text, Callback onClose, Callback onOk, Callback onCancel);

    int getKind() const { return _kind; }
    const std::string& getText() const { return _text; }
    bool isConfirmShown() const { return _confirmShown; }
    bool isOkShown() const { return _okShown; }
    bool isCancelShown() const { return _cancelShown; }

    // The buttons' clicks; a hidden button does nothing.
    void clickClose();
    void clickConfirm();
    void clickOk();
    void clickCancel();

private:
    static void fire(const Callback& callback, const char* where);

    int _kind = kKindConfirm;
    std::string _text;
    bool _confirmShown = false;
    bool _okShown = false;
    bool _cancelShown = false;
    Callback _onClose;
    Callback _onOk;
    Callback _onCancel;
};

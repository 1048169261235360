#include "UpdateMgr/UpdatePopTip.h"

#include "engine/base/ErrorBoundary.h"

UpdatePopTip::UpdatePopTip()
{
    setName("popTip");
    setAnchorPoint({0.5F, 0.5F});
    setVisible(false);
}

void UpdatePopTip::show(int kind, const std::string& text, Callback onClose, Callback onOk, Callback onCancel)
{
    _kind = kind;
    _confirmShown = kind == kKindConfirm;
    _okShown = kind == kKindOkCancel;
    _cancelShown = kind == kKindOkCancel;
    _onClose = std::move(onClose);
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancel);
    _text = text;
    setVisible(true);
}

void UpdatePopTip::fire(const Callback& callback, const char* where)
{
    if (callback) {
        // A copy: the callback may remove this dialog.
        auto keep = callback;
        engine::guardedCall(where, keep);
    }
}

void UpdatePopTip::clickClose()
{
    if (isVisible()) {
        fire(_onClose, "UpdatePopTip:close");
    }
}

void UpdatePopTip::clickConfirm()
{
    if (isVisible() && _confirmShown) {
        fire(_onOk, "UpdatePopTip:confirm");
    }
}

void UpdatePopTip::clickOk()
{
    if (isVisible() && _okShown) {
        fire(_onOk, "UpdatePopTip:ok");
    }
}

void UpdatePopTip::clickCancel()
{
    if (isVisible() && _cancelShown) {
        fire(_onCancel, "UpdatePopTip:cancel");
    }
}

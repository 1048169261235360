/*
 * Builds the dialog from its layout and connects its buttons to callbacks that each call of show
 * replaces. The constructor finds the nodes by path, wires the listeners once and leaves the
 * layout hidden. show then picks the buttons for the kind, stores the callbacks and text, and
 * reveals the layout. A click reads the stored callback at that moment and runs it through fire.
 */
#include "UpdateMgr/UpdatePopTip.h"

#include "engine/base/ErrorBoundary.h"
#include "engine/base/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

namespace {

bool shown(const engine::Button* button) { return button != nullptr && button->isVisible(); }

} // namespace

UpdatePopTip::UpdatePopTip()
{
    setName("popTip");
    setAnchorPoint({0.5F, 0.5F});
    auto layout = engine::LayoutLoader::load(kLayout);
    // After a failed load every node reference stays empty, so the other methods test theirs
    // before use.
    if (!layout) {
        engine::logError("UpdatePopTip cannot load %s", kLayout);
        return;
    }
    setContentSize(layout->getContentSize());
    // Ownership passes to the node tree here, and the raw pointer is used for the lookups that
    // follow.
    engine::Node* root = addChild(std::move(layout));
    _layout = root;
    _cancel = dynamic_cast<engine::Button*>(engine::findNodeByPath(root, "/n/bt/cancel"));
    _ok = dynamic_cast<engine::Button*>(engine::findNodeByPath(root, "/n/bt/ok"));
    _confirm = dynamic_cast<engine::Button*>(engine::findNodeByPath(root, "/n/bt/confirm"));
    _conText = dynamic_cast<engine::Text*>(engine::findNodeByPath(root, "/n/bg/conText"));
    _close = dynamic_cast<engine::Button*>(engine::findNodeByPath(root, "/n/bg/close"));
    // A missing node is only logged. The dialog goes on with the nodes it has, and wire skips the
    // absent buttons.
    if (!_cancel || !_ok || !_confirm || !_conText || !_close) {
        engine::logError("UpdatePopTip: %s lacks one of its buttons or its text", kLayout);
    }
    // The listeners get the address of a callback field, not its present value, so callbacks
    // stored later by show take effect without new wiring. Confirm and OK share _onOk.
    wire(_close.get(), &_onClose, "UpdatePopTip:close");
    wire(_confirm.get(), &_onOk, "UpdatePopTip:confirm");
    wire(_ok.get(), &_onOk, "UpdatePopTip:ok");
    wire(_cancel.get(), &_onCancel, "UpdatePopTip:cancel");
    root->setVisible(false);
}

void UpdatePopTip::wire(engine::Button* button, const Callback* callback, const char* where)
{
    if (button != nullptr) {
        button->addClickEventListener([callback, where](engine::Widget*) { fire(*callback, where); });
    }
}

void UpdatePopTip::fire(const Callback& callback, const char* where)
{
    if (callback) {
        // A copy: the callback may remove this dialog.
        auto keep = callback;
        engine::guardedCall(where, keep);
    }
}

void UpdatePopTip::show(int kind, const std::string& text, Callback onClose, Callback onOk, Callback onCancel)
{
    _kind = kind;
    // Hides all three first, so that a dialog shown again with another kind keeps no button from
    // the last one.
    for (engine::Button* button : {_cancel.get(), _ok.get(), _confirm.get()}) {
        if (button != nullptr) {
            button->setVisible(false);
        }
    }
    // Any other kind, such as 2, leaves these three hidden. Kind 1 needs both of its buttons, or
    // neither is shown.
    if (kind == kKindConfirm && _confirm) {
        _confirm->setVisible(true);
    } else if (kind == kKindOkCancel && _ok && _cancel) {
        _ok->setVisible(true);
        _cancel->setVisible(true);
    }
    _onClose = std::move(onClose);
    _onOk = std::move(onOk);
    _onCancel = std::move(onCancel);
    if (engine::Text* conText = _conText.get()) {
        conText->setString(text);
    }
    if (engine::Node* layout = _layout.get()) {
        layout->setVisible(true);
    }
}

std::string UpdatePopTip::getText() const
{
    const engine::Text* text = _conText.get();
    return text != nullptr ? text->getString() : std::string();
}

bool UpdatePopTip::isConfirmShown() const { return shown(_confirm.get()); }
bool UpdatePopTip::isOkShown() const { return shown(_ok.get()); }
bool UpdatePopTip::isCancelShown() const { return shown(_cancel.get()); }

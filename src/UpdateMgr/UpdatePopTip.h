/*
 * Declares a dialog node that can be shown repeatedly with a different kind, text and set of
 * callbacks. Its button listeners point into its own callback fields, so those fields must live as
 * long as the listeners can fire.
 */
#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

// The update stage's dialog (layout "layout/update/tipPop/popTip.json"). Kind 0 has one
// confirm button; kind 1 has cancel and OK. The close button is there in both.
class UpdatePopTip : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr int kKindConfirm = 0;
    static constexpr int kKindOkCancel = 1;
    static constexpr const char* kLayout = "layout/update/tipPop/popTip.json";

    UpdatePopTip();

    // Replaces all three callbacks at once; an empty one makes its button do nothing. onOk serves
    // both the confirm button and the OK button.
    void show(int kind, const std::string& text, Callback onClose, Callback onOk, Callback onCancel);

    int getKind() const { return _kind; }
    std::string getText() const;
    // The button getters return borrowed pointers, which are null if the layout lacked the node.
    engine::Button* getCancelButton() const { return _cancel.get(); }
    engine::Button* getOkButton() const { return _ok.get(); }
    engine::Button* getConfirmButton() const { return _confirm.get(); }
    engine::Button* getCloseButton() const { return _close.get(); }
    bool isConfirmShown() const;
    bool isOkShown() const;
    bool isCancelShown() const;

private:
    static void fire(const Callback& callback, const char* where);
    // The callback is kept by address and read at each click, so it must point to a field of this
    // object.
    void wire(engine::Button* button, const Callback* callback, const char* where);

    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Button> _cancel;
    engine::NodeRef<engine::Button> _ok;
    engine::NodeRef<engine::Button> _confirm;
    engine::NodeRef<engine::Button> _close;
    engine::NodeRef<engine::Text> _conText;
    int _kind = kKindConfirm;
    Callback _onClose;
    Callback _onOk;
    Callback _onCancel;
};

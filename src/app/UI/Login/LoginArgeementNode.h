#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/ListView.h"

#include <string>
#include <vector>

class ILoginScreenContext;

// The viewer of the service agreement and the privacy policy, one tab each. Its opener adds
// it as a child; the close control removes it.
class LoginArgeementNode : public engine::Node, public IScript, public IPop {
    KIND_CLASS(LoginArgeementNode)
    USE_SCRIPT_LOOKUP()
public:
    static constexpr int kServerMode = 1;
    static constexpr int kSecretMode = 2;

    // Mode 2 opens the privacy tab, anything else the service tab.
    explicit LoginArgeementNode(int mode = kServerMode);
    LoginArgeementNode(int mode, ILoginScreenContext& context);

    void getServerInfo();
    void getSecretInfo();

    // The texts of the tab on show.
    bool isShowingSecret() const { return _showingSecret; }
    engine::Node* getLayout() const { return _layout.get(); }
    engine::ListView* getList() const { return _scrollViewTxt.get(); }
    engine::Widget* getServerTab() const { return _buttonSever.get(); }
    engine::Widget* getSecretTab() const { return _buttonSecret.get(); }
    engine::Widget* getCloseControl() const { return _imageClose.get(); }

private:
    void show(const std::vector<std::string>& paragraphs, bool secret);

    ILoginScreenContext& _context;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Widget> _buttonSever;
    engine::NodeRef<engine::Widget> _buttonSecret;
    engine::NodeRef<engine::ListView> _scrollViewTxt;
    engine::NodeRef<engine::Widget> _imageClose;
    bool _showingSecret = false;
};

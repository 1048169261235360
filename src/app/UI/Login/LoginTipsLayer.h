#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

class ILoginScreenContext;

// The agreement prompt that the login button opens while the agreement box is cleared:
// agreeing stores the agreement and logs in; the prompt stays open until it is closed.
class LoginTipsLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(LoginTipsLayer)
    USE_SCRIPT_LOOKUP()
public:
    LoginTipsLayer();
    explicit LoginTipsLayer(ILoginScreenContext& context);

    void onClose();
    void onRefuse();
    void onAgree();
    // Opens the agreement viewer on the service tab.
    void onTips();

    engine::Node* getLayout() const { return _layout.get(); }

private:
    ILoginScreenContext& _context;
    engine::NodeRef<engine::Node> _layout;
};

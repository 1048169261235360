#pragma once

#include "app/Common/UIUTIL.h"
#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Label.h"

#include <string_view>

namespace engine {
class Widget;
}

// The lobby's message dialog: one text, an agree, a refuse and a close button. Agree calls
// sureCb, refuse and close call closeCb (each when given), then the dialog closes itself. Type
// 1 has the agree button alone, centred. A push while it is open keeps the first record.
class TipsMsgLayer : public engine::Node, public IScript, public IPop {
    KIND_CLASS(TipsMsgLayer)
public:
    static constexpr const char* kFont = "font/cuyuan.ttf";
    static constexpr float kFontSize = 30.0F;
    static constexpr int kOutlineWidth = 2;
    static constexpr float kTextRise = 20.0F;

    // data: a MsgTipsData; anything else shows an empty text with both buttons.
    TipsMsgLayer(PlazaUiContext context, const EventValue& data);

    void onSure();
    void onRefuse();
    void onClose();

    const MsgTipsData& getRecord() const { return _record; }
    engine::Label* getLabel() const { return _label.get(); }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void close();

    PlazaUiContext _context;
    MsgTipsData _record;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Label> _label;
};

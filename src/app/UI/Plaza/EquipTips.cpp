/*
 * Turns an operation and its result code into a message on a small pop-up. The constructor does
 * all the work: it loads the layout, looks the text up in the language tables and wires both
 * buttons to onClose. A missing code or text is logged and the pop-up opens with an empty message.
 */
#include "app/UI/Plaza/EquipTips.h"

#include "app/Common/UIUTIL.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

KIND_DEFINE_NODE(EquipTips, "Layer", IScript, IPop)

EquipTips::EquipTips(const PlazaUiContext& /*context*/, const nlohmann::json& result, int kind)
    : engine::Node("EquipTips")
{
    const engine::Size screen = engine::Director::getInstance().getVisibleSize();
    setContentSize(screen);
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load(DEFINE::res::sutdio::plaza_equipTips);
    if (layout == nullptr) {
        engine::logError("EquipTips: the layout %s cannot be loaded", DEFINE::res::sutdio::plaza_equipTips);
        layout = engine::Node::create();
    }
    layout->setContentSize(screen);
    engine::doLayout(layout.get());
    _layout = addChild(std::move(layout));

    // The end iterator stands for "no code", which covers both a result that is not an object and
    // one without the key.
    const auto code = result.is_object() ? result.find("nres") : result.end();
    if (code == result.end() || !code->is_number_integer()) {
        engine::logError("EquipTips: the result has no result code");
    } else if (const std::optional<std::string_view> text = Language::tip(kind, code->get<int>())) {
        // Copied into a string of its own, so getText does not depend on the storage behind the
        // view.
        _text = std::string(*text);
    } else {
        engine::logError("EquipTips: no text for the result %d of the operation %d", code->get<int>(), kind);
    }
    UIUTIL::setText(find<engine::Text>("/TipBg/TipText"), _text);

    // Both buttons do the same; confirming has no further effect.
    for (const char* path : {"/TipBg/Btn_close", "/TipBg/sureBtn"}) {
        UIUTIL::addTouchEvent(find<engine::Widget>(path), [this](engine::Widget*, const EventValue&) { onClose(); });
    }
}

engine::Node* EquipTips::find(std::string_view path) const { return UIUTIL::find(_layout, path); }

void EquipTips::onEnter()
{
    engine::Node::onEnter();
    // Over a pop-up that draws at a global order, the tip draws at the same order, above it.
    if (const engine::Node* parent = getParent(); parent != nullptr && parent->getGlobalZOrder() > getGlobalZOrder()) {
        UIUTIL::setGlobalZOrder(this, parent->getGlobalZOrder());
    }
}

// The parent owns this node, so nothing may touch it after the removal.
void EquipTips::onClose() { removeFromParent(); }

/*
 * Finds scene nodes by path, wires touches to widgets, builds labels, manages skeletal displays
 * and formats remaining time. The helpers keep no state except one audio manager pointer, set
 * through setAudioMgr and read when a touch begins. Raw node pointers are borrowed from the scene
 * graph, while a unique_ptr in a signature passes ownership. A null node or armature leads to an
 * early return, so lookup results can be passed straight on.
 */
#include "app/Common/UIUTIL.h"

#include "app/AudioMgr/AudioMgr.h"
#include "app/Define/DEFINE.h"
#include "app/Define/Language.h"
#include "app/PopMgr/PopDefine.h"
#include "app/PopMgr/PopMgr.h"
#include "config/StartupConfig.h"
#include "engine/base/Log.h"
#include "engine/skeleton/Armature.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Text.h"

#include <array>
#include <vector>

namespace {

bool isSeparator(char c) { return c == '/' || c == '.'; }

// The names that follow a separator, in order.
std::vector<std::string_view> pathNames(std::string_view path)
{
    // The views point into the path's own characters, so the list must not outlive that text.
    std::vector<std::string_view> names;
    std::size_t at = 0;
    while (at < path.size() && !isSeparator(path[at])) {
        ++at;
    }
    while (at < path.size()) {
        ++at; // the separator
        const std::size_t start = at;
        while (at < path.size() && !isSeparator(path[at])) {
            ++at;
        }
        // An empty stretch is dropped, so "/a//b/" gives just a and b.
        if (at > start) {
            names.push_back(path.substr(start, at - start));
        }
    }
    return names;
}

// Returned by reference so that the setter and the reader share one pointer, null until set. It is
// not owned: the manager must outlive the touches that use it or be replaced by null first.
AudioMgr*& buttonAudioSlot()
{
    static AudioMgr* audio = nullptr;
    return audio;
}

AudioMgr* buttonAudio() { return buttonAudioSlot(); }

} // namespace

void UIUTIL::setAudioMgr(AudioMgr* audioMgr) { buttonAudioSlot() = audioMgr; }

void UIUTIL::addTouchEvent(engine::Widget* widget, TouchCallback callback, EventValue argument, bool pressScale,
                           bool mute)
{
    if (widget == nullptr) {
        engine::logError("addEvent btn is nuil,UIUtil.addTouchEvent,error");
        return;
    }
    widget->setTouchEnabled(true);
    // Read once at registration, so the widget should already have its final scale. A widget at
    // 1.5 shows 1.35 while pressed and returns to 1.5.
    const float restX = widget->getScaleX();
    const float restY = widget->getScaleY();
    widget->addTouchEventListener([callback = std::move(callback), argument = std::move(argument), pressScale, mute,
                                   restX, restY](engine::Widget* sender, engine::Widget::TouchEventType type) {
        using Type = engine::Widget::TouchEventType;
        switch (type) {
        case Type::Began:
            if (!mute) {
                // Looked up at each press instead of being captured, so setAudioMgr also affects
                // listeners registered earlier.
                if (AudioMgr* audio = buttonAudio(); audio != nullptr) {
                    audio->playBtSound();
                }
            }
            if (pressScale) {
                sender->setScaleX(restX * kPressScale);
                sender->setScaleY(restY * kPressScale);
            }
            break;
        case Type::Moved:
            break;
        case Type::Ended:
            // Restored even without pressScale, which overwrites a scale set since registration.
            // It comes before the callback, so a scale the callback sets is kept.
            sender->setScaleX(restX);
            sender->setScaleY(restY);
            if (callback) {
                callback(sender, argument);
            }
            break;
        case Type::Canceled:
            sender->setScaleX(restX);
            sender->setScaleY(restY);
            break;
        }
    });
}

std::unique_ptr<engine::Label> UIUTIL::createLabel(const std::string& text, const std::string& fontFile, float size,
                                                   std::optional<engine::Color4B> color,
                                                   std::optional<engine::Color4B> outlineColor,
                                                   std::optional<int> outlineWidth,
                                                   std::optional<engine::TextHAlign> align)
{
    std::unique_ptr<engine::Label> label = engine::Label::create(text, fontFile, size);
    if (color) {
        label->setTextColor(*color);
    }
    if (outlineColor && outlineWidth) {
        label->enableOutline(*outlineColor, *outlineWidth);
    }
    if (align) {
        label->setHorizontalAlignment(*align);
    }
    return label;
}

engine::Node* UIUTIL::find(const engine::NodeRef<engine::Node>& root, std::string_view path)
{
    engine::Node* node = root.get();
    if (node == nullptr) {
        return nullptr;
    }
    const std::vector<std::string_view> names = pathNames(path);
    if (names.empty()) {
        return nullptr;
    }
    for (std::string_view name : names) {
        node = node->getChildByName(name);
        if (node == nullptr) {
            if (StartupConfig::get().DEBUG >= 3) {
                // The log shows the whole path, not the step that failed. The copy supplies the
                // terminating null that %s needs and a string_view may lack.
                engine::logError("not find node named %s", std::string(path).c_str());
            }
            return nullptr;
        }
    }
    return node;
}

void UIUTIL::setGlobalZOrder(engine::Node* node, float z)
{
    if (node == nullptr) {
        return;
    }
    node->setGlobalZOrder(z);
    for (engine::Node* child : node->getChildren()) {
        setGlobalZOrder(child, z);
    }
}

void UIUTIL::addMsgTips(PopMgr& lobbyPopMgr, const MsgTipsData& record)
{
    lobbyPopMgr.pushFrontCustomPop(PopDefine::PLAZA_TIP_MSG, EventValue(record));
}

void UIUTIL::addDisplay(engine::Armature* armature, std::string_view slot, engine::Node* node)
{
    const std::string slotName(slot);
    if (armature == nullptr || node == nullptr || !armature->hasSlot(slotName)) {
        return;
    }
    // A slot that exists but has no display leaves the node where it was, without a log line; only
    // a refused move is logged.
    if (engine::Node* display = armature->getSlotDisplay(slotName); display != nullptr) {
        if (!node->moveToParent(display)) {
            engine::logError("UIUTIL:addDisplay could not move the node into slot %s", slotName.c_str());
        }
    }
}

void UIUTIL::recycleDBAni(const std::vector<std::pair<engine::NodeRef<engine::Armature>, std::string>>& displays)
{
    for (const auto& [display, dataName] : displays) {
        // The data goes even when its display is already gone; a display that cannot be disposed
        // is left alone.
        engine::ArmatureFactory::shared().removeData(dataName);
        if (engine::Armature* armature = display.get(); armature != nullptr && armature->canDispose()) {
            armature->dispose();
        }
    }
}

void UIUTIL::clearDBFactory(const std::vector<engine::NodeRef<engine::Armature>>& displays)
{
    for (const auto& display : displays) {
        if (engine::Armature* armature = display.get(); armature != nullptr && armature->canDispose()) {
            armature->dispose();
        }
    }
    engine::ArmatureFactory::shared().clear();
}

void UIUTIL::setDisply(engine::Armature* armature, std::string_view slot, std::unique_ptr<engine::Node> node, int z)
{
    if (armature == nullptr || node == nullptr) {
        return;
    }
    // The order is set before the move, because node is empty afterwards. If the armature is null,
    // the node is destroyed on return, since this function owns it.
    node->setLocalZOrder(z);
    armature->setSlotDisplay(std::string(slot), std::move(node));
}

bool UIUTIL::checkHasAni(const engine::Armature* armature, std::string_view name)
{
    return armature != nullptr && armature->hasAnimation(std::string(name));
}

void UIUTIL::setText(engine::Node* node, const std::string& text)
{
    if (auto* label = dynamic_cast<engine::Text*>(node)) {
        label->setString(text);
    }
}

void UIUTIL::setShown(engine::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

std::string UIUTIL::shortTimeLeft(std::int64_t seconds)
{
    if (seconds <= 0) {
        return Language::text(Language::chinese, "out_time");
    }
    // 93784 seconds splits into {1, 2, 3, 4}. The words are read with the same index, so both
    // arrays must keep the order days, hours, minutes, seconds.
    const std::array<std::int64_t, 4> values{seconds / 86400, (seconds % 86400) / 3600, (seconds % 3600) / 60,
                                             seconds % 60};
    const std::array<const char*, 4> words{"time_d", "time_h", "time_min", "time_s"};
    const auto unit = [&](std::size_t i) { return std::to_string(values[i]) + Language::text(Language::common, words[i]); };
    std::string text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (values[i] == 0) {
            continue;
        }
        text += unit(i);
        // Two neighbouring units that are not 0 end the text, so {1, 2, 3, 4} shows days and
        // hours. A neighbour of 0 lets the scan go on: 86407 is {1, 0, 0, 7} and shows days and
        // seconds, and 86703, {1, 0, 5, 3}, shows three units.
        if (i + 1 < values.size() && values[i + 1] != 0) {
            text += unit(i + 1);
            break;
        }
    }
    return text;
}

std::unique_ptr<engine::Armature> UIUTIL::loadBigRole(const std::string& model, const std::string& dataName,
                                                      const std::string& armature)
{
    engine::ArmatureFactory& factory = engine::ArmatureFactory::shared();
    // The tests stop at the first failure: an empty model loads nothing, and a failed skeleton
    // skips the atlas. When the atlas fails, the skeleton is already loaded under dataName, so the
    // caller has data to remove although it gets null.
    if (model.empty() ||
        !factory.loadSkeletonData(DEFINE::fillFormat(DEFINE::res::role::game_bigRole_ske, model), dataName) ||
        !factory.loadTextureAtlas(DEFINE::fillFormat(DEFINE::res::role::game_bigRole_tex, model), dataName)) {
        return nullptr;
    }
    return factory.buildArmatureDisplay(armature, dataName);
}

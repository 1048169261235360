#pragma once

#include "app/EventMgr/EventValue.h"
#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Label.h"
#include "engine/ui/Widget.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class AudioMgr;
class PopMgr;

namespace engine {
class Armature;
}

// The record of the lobby's message dialog.
struct MsgTipsData {
    std::string info;               // the text shown
    int type = 0;                   // 1: a single confirm button
    std::function<void()> sureCb;   // the confirm button
    std::function<void()> closeCb;  // the refuse and close buttons
};

// Scene-graph helpers every screen uses: children by a path of names, global draw orders
// over a subtree, the lobby's message dialog, skeletal displays, and the names and points
// of collider shapes.
class UIUTIL {
public:
    // The node at the path ("/bottomBg/actorBT"; each name preceded by '/' or '.'), looked
    // up one level at a time by child name from the root. Nothing for a root that is gone,
    // a path without names or a step that finds no child (logged at debug level 3 or more).
    // Text before the first separator is not a name.
    static engine::Node* find(const engine::NodeRef<engine::Node>& root, std::string_view path);
    template <typename T>
    static T* find(const engine::NodeRef<engine::Node>& root, std::string_view path)
    {
        return cast<T>(find(root, path));
    }
    template <typename T>
    static T* cast(engine::Node* node)
    {
        return dynamic_cast<T*>(node);
    }

    // A text node's string, and a node shown or hidden; nothing for a missing node (a layout
    // without it) or, for the text, a node that is no text.
    static void setText(engine::Node* node, const std::string& text);
    static void setShown(engine::Node* node, bool shown);
    // Time left as the trial and validity texts show it: "已到期" at 0 or less, else the first
    // unit that is not 0 with its word, and the unit right after it when that one is not 0
    // either (1天1时, 1天7秒, 59秒).
    static std::string shortTimeLeft(std::int64_t seconds);

    // The callback of a touch that ended on the widget: (widget, argument).
    using TouchCallback = std::function<void(engine::Widget* widget, const EventValue& argument)>;
    static constexpr float kPressScale = 0.9F;

    // Touch on, with the button sound when a touch begins (unless mute), the widget shown at
    // 0.9 of the scale it has now while pressed (with pressScale), and the callback when the
    // touch ends. A missing widget is logged and gets nothing.
    static void addTouchEvent(engine::Widget* widget, TouchCallback callback, EventValue argument = {},
                              bool pressScale = true, bool mute = false);
    // The audio manager whose button sound the touches play (the registry sets its own);
    // none plays no sound.
    static void setAudioMgr(AudioMgr* audioMgr);

    // A label of a font file; the colour when given, the outline when both of its values
    // are given, the alignment when given.
    static std::unique_ptr<engine::Label> createLabel(const std::string& text, const std::string& fontFile,
                                                      float size,
                                                      std::optional<engine::Color4B> color = std::nullopt,
                                                      std::optional<engine::Color4B> outlineColor = std::nullopt,
                                                      std::optional<int> outlineWidth = std::nullopt,
                                                      std::optional<engine::TextHAlign> align = std::nullopt);

    // Sets z on the node and on every descendant it has now, depth first.
    static void setGlobalZOrder(engine::Node* node, float z);

    // Opens the lobby's message dialog with the record as its data.
    static void addMsgTips(PopMgr& lobbyPopMgr, const MsgTipsData& record);

    // Moves the node from its parent into the armature's slot display, when it has the slot.
    static void addDisplay(engine::Armature* armature, std::string_view slot, engine::Node* node);
    // Removes each data name from the shared skeletal factory and disposes its display.
    static void recycleDBAni(const std::vector<std::pair<engine::NodeRef<engine::Armature>, std::string>>& displays);
    // Disposes every display that can be, then clears the shared factory whole.
    static void clearDBFactory(const std::vector<engine::NodeRef<engine::Armature>>& displays);
    // Makes the node the slot's display at local order z.
    static void setDisply(engine::Armature* armature, std::string_view slot, std::unique_ptr<engine::Node> node, int z);
    // Whether the armature has an animation of that name; false for no armature.
    static bool checkHasAni(const engine::Armature* armature, std::string_view name);
    // A hero's big figure: the role skeleton and atlas of `model` loaded under `dataName` and
    // the armature built from them; nothing for an empty model or files that do not load (the
    // caller logs and removes the data).
    static std::unique_ptr<engine::Armature> loadBigRole(const std::string& model, const std::string& dataName,
                                                         const std::string& armature);

    // The slot name of a skeletal display's bounding box.
    static std::string convertBoundingBoxName(std::string_view name) { return std::string(name) + "_boundingBox"; }
    template <typename PointLike>
    static engine::Vec2 convertColiderBoxPos(const PointLike& point)
    {
        return engine::Vec2{static_cast<float>(point.x), static_cast<float>(point.y)};
    }
};

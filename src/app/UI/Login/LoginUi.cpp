/*
 * Gives the login screens one way to load a layout and one way to make a widget react to touches.
 * Both cope with what is missing: a layout that fails to load becomes an empty node, and a null
 * audio manager means silence.
 */
#include "app/UI/Login/LoginUi.h"

#include "app/AudioMgr/AudioMgr.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

namespace login_ui {

engine::Size screenSize() { return engine::Director::getInstance().getVisibleSize(); }

std::unique_ptr<engine::Node> loadLayout(const std::string& file, engine::Timeline** timeline)
{
    std::unique_ptr<engine::Node> root = engine::LayoutLoader::load(file);
    // Callers use the result without a null check, so a failed load has to end in a node all the
    // same.
    if (root == nullptr) {
        root = engine::Node::create();
    }
    root->setContentSize(screenSize());
    engine::doLayout(root.get());
    if (timeline != nullptr) {
        *timeline = nullptr;
        // The root takes over the timeline, so the pointer handed back is borrowed and must not
        // outlive the root.
        if (std::unique_ptr<engine::Timeline> loaded = engine::LayoutLoader::loadTimeline(file)) {
            *timeline = static_cast<engine::Timeline*>(root->runAction(std::move(loaded)));
        }
    }
    return root;
}

void playBtSound(AudioMgr* audio)
{
    if (audio != nullptr) {
        audio->playBtSound();
    }
}

void addTouchEvent(engine::Widget* widget, std::function<void(engine::Widget*)> callback, AudioMgr* audio,
                   bool pressScale, bool mute)
{
    if (widget == nullptr) {
        engine::logError("addEvent btn is nuil,UIUtil.addTouchEvent,error");
        return;
    }
    widget->setTouchEnabled(true);
    // The scale is read once, here: a widget at 0.8 shrinks to 0.72 and returns to 0.8, even if
    // its scale was changed after this call.
    const float scaleX = widget->getScaleX();
    const float scaleY = widget->getScaleY();
    widget->addTouchEventListener([callback = std::move(callback), audio, pressScale, mute, scaleX,
                                   scaleY](engine::Widget* sender, engine::Widget::TouchEventType type) {
        switch (type) {
        case engine::Widget::TouchEventType::Began:
            if (!mute) {
                playBtSound(audio);
            }
            if (pressScale) {
                sender->setScale(scaleX * 0.9F, scaleY * 0.9F);
            }
            break;
        case engine::Widget::TouchEventType::Moved:
            break;
        case engine::Widget::TouchEventType::Ended:
            // The scale is restored before the callback, because the callback may remove the
            // widget.
            sender->setScale(scaleX, scaleY);
            if (callback) {
                callback(sender);
            }
            break;
        case engine::Widget::TouchEventType::Canceled:
            sender->setScale(scaleX, scaleY);
            break;
        }
    });
}

} // namespace login_ui

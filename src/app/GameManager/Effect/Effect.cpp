/*
 * Wraps one effect view so that it can be pooled and driven through a script object. The
 * constructor creates the view from the effect's row; playback, pause and pool calls are then
 * forwarded to it, and release() hands the effect back to its manager. Every forwarding call first
 * fetches the view and does nothing without one.
 */
#include "app/GameManager/Effect/Effect.h"

#include "app/GameManager/Effect/EffectMgr.h"
#include "app/UI/Game/EffectNode.h"

KIND_DEFINE(Effect, IScript, IPoolNode)

Effect::Effect(EffectData data, EffectMgr* mgr) : _data(std::move(data)), _mgr(mgr)
{
    // Reads the member, not the parameter, which has already been moved from.
    bindNode(EffectNode::create(_data._resPath, _data._name, _data._isFrame));
}

EffectNode* Effect::getEffectNode() const { return dynamic_cast<EffectNode*>(getNode()); }

void Effect::play(int times, std::optional<std::string> animationName)
{
    if (EffectNode* view = getEffectNode()) {
        view->play(times, std::move(animationName));
    }
}

void Effect::setFinishCallback(Callback callback)
{
    if (EffectNode* view = getEffectNode()) {
        view->setFinishCallBack(std::move(callback));
    }
}

void Effect::pause()
{
    if (EffectNode* view = getEffectNode()) {
        view->pause();
    }
}

void Effect::resume()
{
    if (EffectNode* view = getEffectNode()) {
        view->resume();
    }
}

void Effect::release()
{
    if (_mgr != nullptr) {
        _mgr->recyleEffect(this);
    }
}

void Effect::addTo(engine::Node* parent, std::optional<float> scaleX, std::optional<float> scaleY,
                   std::optional<engine::Vec2> offset, std::optional<float> rotation)
{
    EffectNode* view = getEffectNode();
    if (view == nullptr || parent == nullptr) {
        return;
    }
    // The scales multiply the summed position, not the view's size. A row offset of (0.5, 1) plus
    // an offset of (1, 0) gives (1.5, 1), and scaleX 2 makes it (3, 1).
    engine::Vec2 at = _data._offset;
    if (offset) {
        at = at + *offset;
    }
    if (scaleX) {
        at.x *= *scaleX;
    }
    if (scaleY) {
        at.y *= *scaleY;
    }
    view->setAnchor(_data._anchorPoint);
    if (rotation) {
        view->setRotation(*rotation);
    }
    view->setPosition(at);
    IScript::addTo(parent);
    // The host's camera flag at once: an effect drawn by the default camera for one frame
    // would show above the HUD.
    if (view->getParent() == parent) {
        view->setCameraMask(parent->getCameraMask(), true);
    }
}

void Effect::reuse()
{
    if (EffectNode* view = getEffectNode()) {
        view->reuse();
    }
}

void Effect::unuse()
{
    if (EffectNode* view = getEffectNode()) {
        view->unuse();
    }
}

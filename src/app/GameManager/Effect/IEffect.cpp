/*
 * Lets a game object start, stop and list the effects it carries. addEffect() takes an effect from
 * the manager, lists a reference to it, attaches it to the owner's view and plays it. An effect
 * leaves the list through stop(), through its finish callback or through clear(), and each of
 * these releases it to the manager.
 */
#include "app/GameManager/Effect/IEffect.h"

#include "app/GameManager/Effect/Effect.h"
#include "app/GameManager/Effect/EffectMgr.h"
#include "app/GameManager/Effect/IEffectOwner.h"
#include "app/GameManager/IScript.h"

#include <algorithm>

KIND_DEFINE(IEffect)
KIND_DEFINE(IEffectOwner)

void IEffect::setEffectMgr(EffectMgr* mgr, const BattleObjects* objects)
{
    _effectMgr = mgr;
    _objects = objects;
}

Effect* IEffect::addEffect(std::int64_t id, int times, FinishCallback callback, std::optional<std::string> boneName,
                           std::optional<engine::Vec2> offset, std::optional<float> rotation)
{
    if (!callback) {
        // The callback's result decides what happens at the end: false stops and releases the
        // effect, true leaves it listed. The default therefore cleans up by itself.
        callback = [](Effect*) { return false; };
    }
    if (id == 0) {
        // Id 0 means no effect, and the callback runs at once with null, so callbacks must accept
        // a null effect.
        callback(nullptr);
        return nullptr;
    }
    Effect* effect = _effectMgr != nullptr ? _effectMgr->getEffect(id) : nullptr;
    if (effect == nullptr) {
        return nullptr;
    }
    const ObjRef<Effect> ref = _objects != nullptr ? _objects->refOf(*effect) : ObjRef<Effect>{};
    _effectList.push_back(ref);
    if (times > 0) {
        effect->setFinishCallback([this, ref, callback]() {
            // Resolved again when the animation ends, since the effect may be gone by then.
            Effect* ended = ref.get();
            if (ended != nullptr && !callback(ended)) {
                stop(ended);
            }
        });
    } else {
        // A pooled effect carries no callback from an earlier use.
        effect->setFinishCallback(nullptr);
    }
    // This class is not a script itself, so it cross-casts to the script part of the same object
    // to reach its view.
    auto* owner = dynamic_cast<IScript*>(this);
    auto* host = owner != nullptr ? dynamic_cast<IEffectOwner*>(owner->getNode()) : nullptr;
    if (host != nullptr) {
        if (!host->isStaticNode()) {
            host->addEffectToBone(*effect, boneName, offset, rotation);
        } else {
            host->addEffectToStaticNode(*effect, offset, rotation);
        }
        effect->play(times);
    }
    return effect;
}

void IEffect::stop(Effect* effect)
{
    if (effect == nullptr) {
        return;
    }
    const auto found = std::find_if(_effectList.begin(), _effectList.end(), [effect](const ObjRef<Effect>& ref) {
        return ref.get() == effect;
    });
    if (found == _effectList.end()) {
        return;
    }
    _effectList.erase(found);
    effect->release();
}

void IEffect::clear()
{
    std::vector<ObjRef<Effect>> listed;
    // Swapped out first, so the member list is already empty and cannot change under the loop
    // while effects are released.
    listed.swap(_effectList);
    for (const ObjRef<Effect>& ref : listed) {
        if (Effect* effect = ref.get()) {
            effect->release();
        }
    }
}

std::vector<Effect*> IEffect::getEffectList() const
{
    std::vector<Effect*> live;
    for (const ObjRef<Effect>& ref : _effectList) {
        if (Effect* effect = ref.get()) {
            live.push_back(effect);
        }
    }
    return live;
}

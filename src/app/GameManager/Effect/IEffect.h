#pragma once

#include "app/GameManager/Pool/BattleObjects.h"
#include "engine/core/Geometry.h"
#include "utils/KindObject.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class Effect;
class EffectMgr;

// Mix-in of the models that show effects on their view (declared after IScript): plays pooled
// effects by id and keeps the live ones, in the order they were added.
class IEffect : public virtual KindObject {
    KIND_CLASS(IEffect)
public:
    // Runs when a counted effect ends; true keeps the effect, otherwise it is stopped.
    using FinishCallback = std::function<bool(Effect*)>;

    IEffect() = default;
    ~IEffect() override = default;
    IEffect(const IEffect&) = delete;
    IEffect& operator=(const IEffect&) = delete;

    // Where effects come from and which battle's objects hold them.
    void setEffectMgr(EffectMgr* mgr, const BattleObjects* objects);

    // Effect id 0 shows nothing and calls back at once with nothing. `times` 1 is once, -1
    // endless (no finish callback for 0 or less). Placed on the view when it is an effect
    // owner: a bone or slot of an actor, else at `offset` on a static view.
    Effect* addEffect(std::int64_t id, int times = 1, FinishCallback callback = {},
                      std::optional<std::string> boneName = std::nullopt,
                      std::optional<engine::Vec2> offset = std::nullopt, std::optional<float> rotation = std::nullopt);
    // Out of the list and released; nothing when it is not listed.
    void stop(Effect* effect);
    // Releases every listed effect in list order.
    void clear();

    std::vector<Effect*> getEffectList() const;

private:
    EffectMgr* _effectMgr = nullptr;
    const BattleObjects* _objects = nullptr;
    std::vector<ObjRef<Effect>> _effectList;
};

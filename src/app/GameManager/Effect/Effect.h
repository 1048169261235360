#pragma once

#include "app/GameManager/Effect/EffectData.h"
#include "app/GameManager/IScript.h"
#include "app/GameManager/Pool/IPoolNode.h"

#include <functional>
#include <optional>
#include <string>

class EffectMgr;
class EffectNode;

// One pooled animation effect of an effect row, driving its EffectNode.
class Effect : public IScript, public IPoolNode {
    KIND_CLASS(Effect)
public:
    using Callback = std::function<void()>;

    // `mgr` takes the effect back on release (absent: release does nothing).
    Effect(EffectData data, EffectMgr* mgr);

    std::int64_t getID() const { return _data._ID; }
    const EffectData& getData() const { return _data; }
    EffectNode* getEffectNode() const;

    void play(int times, std::optional<std::string> animationName = std::nullopt);
    void setFinishCallback(Callback callback);
    void pause();
    void resume();
    // Back to the pool through the effect manager, only while it lists the effect as live.
    void release();
    // Position (row offset + offset) scaled per axis, the row's anchor, the rotation when
    // given, then under the parent.
    void addTo(engine::Node* parent, std::optional<float> scaleX = std::nullopt,
               std::optional<float> scaleY = std::nullopt, std::optional<engine::Vec2> offset = std::nullopt,
               std::optional<float> rotation = std::nullopt);
    using IScript::addTo;

    void reuse() override;
    void unuse() override;
    // Its view is let go by the pool; nothing else to clear.
    void onClear() override {}

private:
    EffectData _data;
    EffectMgr* _mgr;
};

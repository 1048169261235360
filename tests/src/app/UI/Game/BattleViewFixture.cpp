/*
 * Finds a hook's earliest record by walking heard in arrival order; the pointer lasts until heard
 * next changes.
 */
#include "BattleViewFixture.h"

namespace battle_view_test {

KIND_DEFINE(RecordingModel, IScript)
KIND_DEFINE(CameraModel, IScript)

const RecordingModel::Heard* RecordingModel::first(const std::string& hook) const
{
    for (const Heard& record : heard) {
        if (record.hook == hook) {
            return &record;
        }
    }
    return nullptr;
}

} // namespace battle_view_test

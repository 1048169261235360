#include "app/GameManager/Monstor/MonstorShareData.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"

KIND_DEFINE(MonstorShareData, IScript)

bool MonstorShareData::monstorGone(EventMgr& events, engine::Vec2 position)
{
    // The count never reaches 0 by deaths: the monster that finds it at 1 is the last.
    if (_waveMonstorNums - 1 > 0) {
        setWaveMonstorNums(_waveMonstorNums - 1);
        return false;
    }
    if (_waveDropList.empty()) {
        return false;
    }
    events.fireEventByIDWithoutTarget(MyEvent::GAME_DROP_EVENT::DROP, {_waveDropList, position});
    return true;
}

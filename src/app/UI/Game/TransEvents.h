#pragma once

#include "app/EventMgr/EventTarget.h"

#include <array>
#include <functional>
#include <string_view>

class EventMgr;
class TransLayer;

// The five curtain events of a scene (the lobby's or the battle's group): closing and
// opening played with an optional callback (a std::function<void()> as the first argument),
// covering and uncovering at once, and an opening armed for the curtain's next update.
namespace TransEvents {

struct Ids {
    std::string_view playClose;
    std::string_view playOpen;
    std::string_view close;
    std::string_view open;
    std::string_view readyOpen;
};

const Ids& hallIds();
const Ids& gameIds();

// The curtain is looked up at each event, so a curtain already gone is passed over.
void registerAll(EventMgr& eventMgr, EventTarget target, const Ids& ids, std::function<TransLayer*()> curtain);
void unregisterAll(EventMgr& eventMgr, EventTarget target, const Ids& ids);

} // namespace TransEvents

/*
 * Connects the curtain's five transition events, in a hall and a game set, to calls on a
 * TransLayer. Registration binds one set of ids to a target and a function that finds the curtain,
 * and unregistering needs the same ids and target.
 */
#include "app/UI/Game/TransEvents.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/UI/Game/TransLayer.h"

namespace TransEvents {

namespace {

// An event sent without a callback yields an empty one.
TransLayer::Callback callbackOf(const EventArgs& args) { return args.opt<TransLayer::Callback>(0).value_or(nullptr); }

} // namespace

const Ids& hallIds()
{
    namespace ids = MyEvent::HALL_TRANS;
    // The ids are matched to the fields of Ids by position, so this order must follow the
    // struct's.
    static const Ids hall{ids::PLAY_CLOSE, ids::PLAY_OPEN, ids::CLOSE, ids::OPEN, ids::READY_OPEN};
    return hall;
}

const Ids& gameIds()
{
    namespace ids = MyEvent::GAME_TRANS;
    static const Ids game{ids::PLAY_CLOSE, ids::PLAY_OPEN, ids::CLOSE, ids::OPEN, ids::READY_OPEN};
    return game;
}

void registerAll(EventMgr& eventMgr, EventTarget target, const Ids& ids, std::function<TransLayer*()> curtain)
{
    // The references to eventMgr and target serve only during this call; the registered handler
    // keeps copies of curtain and act.
    auto on = [&eventMgr, &target, curtain](std::string_view id, std::function<void(TransLayer&, const EventArgs&)> act) {
        eventMgr.registerEventByID(
            id,
            [curtain, act = std::move(act)](const EventTarget&, const EventArgs& args) {
                // The curtain is looked up for each event, so it may be replaced or absent between
                // events. With none, the event is dropped and a callback in its args is not called
                // here.
                if (TransLayer* trans = curtain(); trans != nullptr) {
                    act(*trans, args);
                }
            },
            target);
    };
    on(ids.playClose, [](TransLayer& trans, const EventArgs& args) { trans.playClose(callbackOf(args)); });
    on(ids.playOpen, [](TransLayer& trans, const EventArgs& args) { trans.playOpen(callbackOf(args)); });
    on(ids.close, [](TransLayer& trans, const EventArgs&) { trans.close(); });
    on(ids.open, [](TransLayer& trans, const EventArgs&) { trans.open(); });
    on(ids.readyOpen, [](TransLayer& trans, const EventArgs& args) { trans.readyOpen(callbackOf(args)); });
}

void unregisterAll(EventMgr& eventMgr, EventTarget target, const Ids& ids)
{
    for (std::string_view id : {ids.playClose, ids.playOpen, ids.close, ids.open, ids.readyOpen}) {
        eventMgr.unregisterEventByID(id, target);
    }
}

} // namespace TransEvents

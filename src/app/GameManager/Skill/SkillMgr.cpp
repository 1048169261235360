/*
 * Owns the battle's listed skills and connects them to the event system and the frame loop. Events
 * ask for skills to be made, dropped, previewed or performed, and the handlers forward to the same
 * methods that direct callers use. A new skill passes from the factory into a map keyed by its
 * object id; a recycled one moves from the map to a holding list and is destroyed later. Each
 * frame phase walks a snapshot of the ids, so skills may add or remove others while it runs.
 */
#include "app/GameManager/Skill/SkillMgr.h"

#include "app/EventMgr/EventMgr.h"
#include "app/EventMgr/MyEvent.h"
#include "app/GameManager/BattleContext.h"
#include "app/GameManager/Skill/ActiveSkill.h"
#include "app/GameManager/Skill/PassiveSkill.h"

#include <array>
#include <string_view>

KIND_DEFINE(SkillMgr, IGameMgr)

namespace A = MyEvent::GAME_SKILL_EVENT::ACTIVE;
namespace P = MyEvent::GAME_SKILL_EVENT::PASSIVE;

namespace {

// Has to name every event that registerEvents subscribes to, because the destructor unsubscribes
// by this list. An event left out would keep a handler pointing at a destroyed manager.
constexpr std::array<std::string_view, 8> kEvents = {A::ADDSKILL,      A::DELSKILL,     P::ADDSKILL,   P::DELSKILL,
                                                     A::BEGINPREVIEW,  A::UPDATEPREVIEW, A::ENDPREVIEW, A::PERFORM};

// A direction argument: a vector, or nothing (a zero vector).
engine::Vec2 directionOf(const EventArgs& args, std::size_t index)
{
    const EventValue& value = args.at(index);
    // Anything but a real vector becomes {0, 0}, so the skill is still called and has to cope with
    // a direction of no length.
    return value.is<engine::Vec2>() && !value.isNil() ? value.get<engine::Vec2>() : engine::Vec2{0, 0};
}

double angleOf(const EventArgs& args, std::size_t index)
{
    const EventValue& value = args.at(index);
    // Without a double the angle is 0, which as a bearing clockwise from up means straight up.
    return value.is<double>() ? value.get<double>() : 0.0;
}

} // namespace

// The factory keeps a reference to _conf, which therefore has to stay declared before
// _skillFactory. Events are registered last, when all members the handlers use exist.
SkillMgr::SkillMgr(BattleContext& ctx) : _ctx(ctx), _skillFactory(ctx, _conf) { registerEvents(); }

SkillMgr::~SkillMgr()
{
    for (std::string_view id : kEvents) {
        _ctx.getEventMgr().unregisterEventByID(id, this);
    }
}

void SkillMgr::registerEvents()
{
    // Each registration passes this as its last argument; the destructor unregisters with the same
    // pointer.
    EventMgr& events = _ctx.getEventMgr();
    events.registerEventByID(
        A::ADDSKILL,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            const std::optional<std::int64_t> row = args.opt<std::int64_t>(0);
            // The type is tested first, so a second argument that is not a string counts as no ani
            // instead of being read as one.
            const std::optional<std::string> ani = args.at(1).is<std::string>() ? args.opt<std::string>(1) : std::nullopt;
            ActiveSkill* skill = row ? addActiveSkill(*row, ani) : nullptr;
            if (skill == nullptr) {
                return {};
            }
            // Event values are read back by type, so the pointer goes out as the interface type.
            // It is borrowed: the manager still owns the skill.
            return EventArgs{static_cast<IActiveSkill*>(skill)};
        },
        this);
    events.registerEventByID(
        A::DELSKILL,
        [this](const EventTarget&, const EventArgs& args) {
            if (const std::optional<std::int64_t> id = args.opt<std::int64_t>(0)) {
                recycleActiveSkillByObjID(*id);
            }
        },
        this);
    events.registerEventByID(
        P::ADDSKILL,
        [this](const EventTarget&, const EventArgs& args) -> EventArgs {
            const std::optional<std::int64_t> row = args.opt<std::int64_t>(0);
            PassiveSkill* skill = row ? addPassiveSkill(*row) : nullptr;
            if (skill == nullptr) {
                return {};
            }
            return EventArgs{static_cast<IPassiveSkill*>(skill)};
        },
        this);
    events.registerEventByID(
        P::DELSKILL,
        [this](const EventTarget&, const EventArgs& args) {
            if (const std::optional<std::int64_t> id = args.opt<std::int64_t>(0)) {
                recyclePassiveSkillByObjID(*id);
            }
        },
        this);
    // Previews reach only a listed skill that lets them through.
    auto previewed = [this](const EventArgs& args) -> ActiveSkill* {
        const std::optional<std::int64_t> id = args.opt<std::int64_t>(0);
        ActiveSkill* skill = id ? getActiveSkill(*id) : nullptr;
        return skill != nullptr && skill->canPreperform() ? skill : nullptr;
    };
    // The three preview handlers each hold their own copy of previewed, since the local is gone
    // once registerEvents returns.
    events.registerEventByID(
        A::BEGINPREVIEW,
        [previewed](const EventTarget&, const EventArgs& args) {
            if (ActiveSkill* skill = previewed(args)) {
                skill->beginPrePerform(directionOf(args, 1), angleOf(args, 2));
            }
        },
        this);
    events.registerEventByID(
        A::UPDATEPREVIEW,
        [previewed](const EventTarget&, const EventArgs& args) {
            if (ActiveSkill* skill = previewed(args)) {
                skill->updatePreperform(directionOf(args, 1), angleOf(args, 2));
            }
        },
        this);
    events.registerEventByID(
        A::ENDPREVIEW,
        [previewed](const EventTarget&, const EventArgs& args) {
            if (ActiveSkill* skill = previewed(args)) {
                skill->endPrePerform();
            }
        },
        this);
    events.registerEventByID(
        A::PERFORM,
        [this](const EventTarget&, const EventArgs& args) {
            const std::optional<std::int64_t> id = args.opt<std::int64_t>(0);
            if (ActiveSkill* skill = id ? getActiveSkill(*id) : nullptr) {
                // The bearing is fixed at 0 here and only the direction is taken from the event.
                // Unlike previews, this does not ask canPreperform first.
                skill->perform(directionOf(args, 1), 0.0);
            }
        },
        this);
}

std::unique_ptr<ActiveSkill> SkillMgr::getActiveSkillByID(std::int64_t rowID, std::optional<std::string> ani) const
{
    return _skillFactory.createActiveSkillByID(rowID, std::move(ani));
}

std::unique_ptr<PassiveSkill> SkillMgr::getPassiveSkillByID(std::int64_t rowID) const
{
    return _skillFactory.createPassiveSkillByID(rowID);
}

ActiveSkill* SkillMgr::addActiveSkill(std::int64_t rowID, std::optional<std::string> ani)
{
    std::unique_ptr<ActiveSkill> made = getActiveSkillByID(rowID, std::move(ani));
    if (!made) {
        return nullptr;
    }
    // Taken before the move below, which leaves made empty.
    ActiveSkill* skill = made.get();
    // The key is the object id, not the row id, so one row can have several skills listed.
    // Assigning over an id already present would destroy the earlier skill at once, without the
    // usual delay, so ids must be unique within a list.
    _skillList.active[skill->getObjID()] = std::move(made);
    return skill;
}

PassiveSkill* SkillMgr::addPassiveSkill(std::int64_t rowID)
{
    std::unique_ptr<PassiveSkill> made = getPassiveSkillByID(rowID);
    if (!made) {
        return nullptr;
    }
    PassiveSkill* skill = made.get();
    _skillList.passive[skill->getObjID()] = std::move(made);
    return skill;
}

ActiveSkill* SkillMgr::getActiveSkill(std::int64_t objID) const
{
    const auto found = _skillList.active.find(objID);
    return found != _skillList.active.end() ? found->second.get() : nullptr;
}

PassiveSkill* SkillMgr::getPassiveSkill(std::int64_t objID) const
{
    const auto found = _skillList.passive.find(objID);
    return found != _skillList.passive.end() ? found->second.get() : nullptr;
}

std::vector<ActiveSkill*> SkillMgr::getActiveSkills() const
{
    std::vector<ActiveSkill*> out;
    // The map yields ascending object ids. The result is a snapshot of borrowed pointers.
    for (const auto& [id, skill] : _skillList.active) {
        out.push_back(skill.get());
    }
    return out;
}

std::vector<PassiveSkill*> SkillMgr::getPassiveSkills() const
{
    std::vector<PassiveSkill*> out;
    for (const auto& [id, skill] : _skillList.passive) {
        out.push_back(skill.get());
    }
    return out;
}

void SkillMgr::recycleActiveSkillByObjID(std::int64_t objID)
{
    if (ActiveSkill* skill = getActiveSkill(objID)) {
        _skillFactory.recycleActiveSkill(skill);
        // Harmless if the skill's own recycle has already taken it off the list, as forgetRecycled
        // then finds nothing.
        forgetRecycled(objID);
    }
}

void SkillMgr::recyclePassiveSkillByObjID(std::int64_t objID)
{
    if (PassiveSkill* skill = getPassiveSkill(objID)) {
        _skillFactory.recyclePassiveSkill(skill);
        forgetRecycled(objID);
    }
}

void SkillMgr::forgetRecycled(std::int64_t objID)
{
    if (auto found = _skillList.active.find(objID); found != _skillList.active.end()) {
        // Moved before the erase so that erasing destroys only an empty pointer. The skill itself
        // lives on in _gone, because the call may come from inside one of its own methods.
        _gone.push_back(std::move(found->second));
        _skillList.active.erase(found);
    }
    // Both lists are searched, since the caller does not say which kind the id belongs to.
    if (auto found = _skillList.passive.find(objID); found != _skillList.passive.end()) {
        _gone.push_back(std::move(found->second));
        _skillList.passive.erase(found);
    }
}

void SkillMgr::recycleAll()
{
    // Every entry present when the walk starts is recycled once, even when a recycle drops others.
    std::vector<std::int64_t> ids;
    // Ids are copied first because recycling erases from the map, which would break a loop running
    // over it.
    for (const auto& [id, skill] : _skillList.active) {
        ids.push_back(id);
    }
    for (std::int64_t id : ids) {
        recycleActiveSkillByObjID(id);
    }
    ids.clear();
    // Collected only after the active skills are done, so passive skills they added or dropped
    // meanwhile are accounted for.
    for (const auto& [id, skill] : _skillList.passive) {
        ids.push_back(id);
    }
    for (std::int64_t id : ids) {
        recyclePassiveSkillByObjID(id);
    }
}

void SkillMgr::exit()
{
    IGameMgr::exit();
    recycleAll();
    // Frees at once instead of at the next frame, so neither exit nor reset may be called from
    // within a skill's own method.
    freeGone();
}

void SkillMgr::reset()
{
    IGameMgr::reset();
    recycleAll();
    freeGone();
}

void SkillMgr::freeGone() { _gone.clear(); }

template <typename Phase>
void SkillMgr::eachSkill(Phase phase)
{
    std::vector<std::int64_t> ids;
    ids.reserve(_skillList.active.size() + _skillList.passive.size());
    for (const auto& [id, skill] : _skillList.active) {
        ids.push_back(id);
    }
    // Marks where the active ids end: with 2 active and 3 passive skills, indexes 0 and 1 are
    // active and 2 to 4 passive.
    const std::size_t actives = ids.size();
    for (const auto& [id, skill] : _skillList.passive) {
        ids.push_back(id);
    }
    for (std::size_t i = 0; i < ids.size(); ++i) {
        // Looked up again at its turn: a skill recycled earlier in this walk gives null and is
        // skipped, and one added during the walk waits for the next phase. The casts give both
        // branches one common type.
        IScript* skill = i < actives ? static_cast<IScript*>(getActiveSkill(ids[i]))
                                     : static_cast<IScript*>(getPassiveSkill(ids[i]));
        if (skill != nullptr) {
            phase(*skill);
        }
    }
}

void SkillMgr::onPreUpdate(double dt)
{
    // Runs before any skill is called, so no skill freed here is still executing. One recycled
    // during onUpdate thus stays in memory through onLateUpdate and goes at the following
    // onPreUpdate.
    freeGone();
    eachSkill([dt](IScript& skill) { skill.onPreUpdate(dt); });
}

void SkillMgr::onUpdate(double dt)
{
    eachSkill([dt](IScript& skill) { skill.onUpdate(dt); });
}

void SkillMgr::onLateUpdate(double dt)
{
    eachSkill([dt](IScript& skill) { skill.onLateUpdate(dt); });
}

/*
 * Checks how an IComponentOwner keeps, updates and drops its components, and how MaxLifeTime
 * counts a life down and raises DEAD through its owner. Owner records the triggers it gets and may
 * change its own components from inside one. Probe writes its updates and its destruction to a
 * journal, so a test reads the order of the walk from the order of the entries. A journal is
 * declared before its owner, because Probe's destructor still writes to it when the owner goes.
 */
#include "app/GameManager/Component/ComponentProxy.h"
#include "app/GameManager/Component/IComponent.h"
#include "app/GameManager/Component/IComponentOwner.h"
#include "app/GameManager/Component/MaxLifeTime.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A power of two, so taking it off again and again leaves no rounding error and the expected frame
// numbers are exact: 3 seconds are used up in frame 192, not 193.
constexpr double kFrame = 1.0 / 64;

// Counts DEAD triggers per frame; optionally reacts to them.
class Owner : public IComponentOwner {
public:
    void onComponentTrigger(int kind, const nlohmann::json&) override
    {
        // Recorded before the reaction runs, so the trigger counts even when the reaction removes
        // the component that raised it.
        triggers.push_back(kind);
        if (onTrigger) {
            onTrigger(kind);
        }
    }
    std::vector<int> triggers;
    std::function<void(int)> onTrigger;
};

// A component that records its updates and runs a step during them.
class Probe : public IComponent {
public:
    Probe(int type, std::string name, std::vector<std::string>* journal) : IComponent(type), _name(std::move(name)), _journal(journal) {}
    ~Probe() override { _journal->push_back(_name + ":gone"); }
    void update(double) override
    {
        // Written before the step, so whatever the step destroys appears after this entry in the
        // journal.
        _journal->push_back(_name + ":update");
        if (during) {
            during();
        }
    }
    std::function<void()> during;

private:
    std::string _name;
    std::vector<std::string>* _journal;
};

// The first frame (1-based) in which DEAD is raised, or 0 within the limit.
int firstDeadFrame(Owner& owner, double dt, int limit)
{
    // Expects an owner without triggers, or frame 1 would be returned whatever happens. Stopping
    // at the first trigger leaves only that frame's triggers for the caller to compare.
    for (int frame = 1; frame <= limit; ++frame) {
        owner.updateComponents(dt);
        if (!owner.triggers.empty()) {
            return frame;
        }
    }
    return 0;
}

TEST(MaxLifeTime, TheShortestTimeGivenWins)
{
    struct Case {
        std::vector<double> times;
        int deadFrame; // 64 frames a second
    };
    // 192 is 3 * 64 and 16 is 0.25 * 64. A time of zero or less is used up from the start and
    // raises DEAD in the first update.
    const std::vector<Case> cases = {
        {{5, 3}, 192},
        {{3, 5}, 192},
        {{3}, 192},
        {{0.5, 0.25, 1}, 16},
        {{0}, 1},
        {{-2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times.front());
        Owner owner;
        for (double t : c.times) {
            // Adding the kind again by data leaves one component with the shorter time, whichever
            // came first: both 5 then 3 and 3 then 5 end at 3.
            owner.addComponent(IComponent::MAX_LIFE, t);
        }
        EXPECT_EQ(owner.getComponentNum(), 1u);
        EXPECT_EQ(firstDeadFrame(owner, kFrame, 400), c.deadFrame);
        EXPECT_EQ(owner.triggers, std::vector<int>{IComponentOwner::DEAD});
    }
}

TEST(MaxLifeTime, RaisesDeadInEveryFrameOnceTheLifeIsUsedUp)
{
    Owner owner;
    owner.addComponent(IComponent::MAX_LIFE, 0.05);
    // Leaves 0.05 - 0.033 = 0.017; the second update goes below zero and raises the first DEAD.
    // Nothing removes the component, so the two updates after it raise DEAD again.
    owner.updateComponents(0.033);
    EXPECT_TRUE(owner.triggers.empty());
    owner.updateComponents(0.033);
    EXPECT_EQ(owner.triggers.size(), 1u);
    owner.updateComponents(0.033);
    owner.updateComponents(0.033);
    EXPECT_EQ(owner.triggers, (std::vector<int>{IComponentOwner::DEAD, IComponentOwner::DEAD, IComponentOwner::DEAD}));
}

TEST(MaxLifeTime, StartsUnlimitedAndIgnoresDataThatIsNotANumber)
{
    engine::LogCapture log;
    MaxLifeTime life;
    EXPECT_EQ(life.getLifeTime(), 99999999);
    EXPECT_EQ(life.getType(), IComponent::MAX_LIFE);
    // A JSON string, not a number, even though its text looks like one.
    life.setData("3");
    EXPECT_EQ(life.getLifeTime(), 99999999);
    EXPECT_EQ(log.count("MaxLifeTime:setData: the life time is not a number"), 1u);
    life.setMaxTime(7);
    EXPECT_EQ(life.getLifeTime(), 7);
    life.update(10); // no owner: nothing to tell
    // 7 - 10: the remaining time is not held at zero.
    EXPECT_EQ(life.getLifeTime(), -3);
}

TEST(ComponentProxy, MakesOnlyTheLifeTimeComponent)
{
    Owner owner;
    std::unique_ptr<IComponent> life = ComponentProxy::getComponent(IComponent::MAX_LIFE, 2.5, &owner);
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->getType(), IComponent::MAX_LIFE);
    EXPECT_EQ(life->getOwner(), &owner);
    EXPECT_EQ(dynamic_cast<MaxLifeTime&>(*life).getLifeTime(), 2.5);
    for (int kind : {int(IComponent::BULLET_TRAIL), int(IComponent::BULLET_BOOM), 0, 4, -1}) {
        EXPECT_EQ(ComponentProxy::getComponent(kind, 1, &owner), nullptr) << kind;
    }
    // The null from the proxy comes back to the caller and no empty entry is stored.
    EXPECT_EQ(owner.addComponent(IComponent::BULLET_TRAIL, 1), nullptr);
    EXPECT_EQ(owner.getComponentNum(), 0u);
}

TEST(IComponentOwner, KeepsOneComponentPerKindUpdatedInAddedOrder)
{
    std::vector<std::string> journal;
    Owner owner;
    owner.addComponent(std::make_unique<Probe>(IComponent::BULLET_TRAIL, "trail", &journal));
    owner.addComponent(std::make_unique<Probe>(IComponent::BULLET_BOOM, "boom", &journal));
    owner.updateComponents(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"trail:update", "boom:update"}));

    journal.clear();
    // Adding a finished component replaces the one of its kind: the old one is destroyed at once
    // and the new one goes to the end of the order, behind boom.
    auto* replacement = owner.addComponent(std::make_unique<Probe>(IComponent::BULLET_TRAIL, "trail2", &journal));
    EXPECT_EQ(replacement->getOwner(), &owner);
    EXPECT_EQ(owner.getComponentByType(IComponent::BULLET_TRAIL), replacement);
    EXPECT_EQ(owner.getComponentNum(), 2u);
    owner.updateComponents(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"trail:gone", "boom:update", "trail2:update"}));
}

TEST(IComponentOwner, OwnerMayRemoveTheComponentThatIsUpdating)
{
    std::vector<std::string> journal; // outlives the owner's components
    Owner owner;
    // No life at all, so DEAD comes in the first update and the removal below happens inside the
    // component's own update.
    owner.addComponent(IComponent::MAX_LIFE, 0.0);
    owner.addComponent(std::make_unique<Probe>(IComponent::BULLET_TRAIL, "after", &journal));
    // The monster dies on DEAD and drops its components.
    owner.onTrigger = [&](int kind) {
        if (kind == IComponentOwner::DEAD) {
            owner.removeComponent(IComponent::MAX_LIFE);
        }
    };
    owner.updateComponents(kFrame);
    EXPECT_EQ(owner.triggers.size(), 1u);
    EXPECT_EQ(owner.getComponentByType(IComponent::MAX_LIFE), nullptr);
    EXPECT_EQ(journal, std::vector<std::string>{"after:update"}); // the walk went on
    owner.updateComponents(kFrame);
    EXPECT_EQ(owner.triggers.size(), 1u);
    EXPECT_EQ(owner.getComponentNum(), 1u);
}

TEST(IComponentOwner, ChangesDuringAWalkApplyAtOnceForRemovalsAndNextUpdateForAdditions)
{
    std::vector<std::string> journal;
    Owner owner;
    auto* first = static_cast<Probe*>(owner.addComponent(std::make_unique<Probe>(1, "first", &journal)));
    owner.addComponent(std::make_unique<Probe>(2, "second", &journal));
    bool once = true;
    first->during = [&] {
        if (once) {
            once = false;
            // second is later in the walk than first, so it goes before its turn and never writes
            // an update. third joins the owner now but has to wait for the next walk.
            owner.removeComponent(2);
            owner.addComponent(std::make_unique<Probe>(3, "third", &journal));
        }
    };
    owner.updateComponents(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "second:gone"}));
    journal.clear();
    owner.updateComponents(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "third:update"}));

    // Removing everything, the updating one included, from inside the walk.
    journal.clear();
    // first is destroyed while its own step is the cause, and third loses the update it would have
    // had in this walk.
    first->during = [&] { owner.removeAllComponents(); };
    owner.updateComponents(kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:update", "first:gone", "third:gone"}));
    EXPECT_EQ(owner.getComponentNum(), 0u);
}

TEST(IComponentOwner, ReAddingAKindRemovedDuringTheWalkMakesANewOne)
{
    Owner owner;
    owner.addComponent(IComponent::MAX_LIFE, 0.0);
    owner.onTrigger = [&](int) {
        owner.removeComponent(IComponent::MAX_LIFE);
        // Must not find the component removed just above: its used-up time is shorter than 1.0 and
        // would win. Reading exactly 1.0 afterwards also shows that the new one was not updated in
        // the same walk.
        owner.addComponent(IComponent::MAX_LIFE, 1.0);
    };
    owner.updateComponents(kFrame);
    auto* life = dynamic_cast<MaxLifeTime*>(owner.getComponentByType(IComponent::MAX_LIFE));
    ASSERT_NE(life, nullptr);
    EXPECT_EQ(life->getLifeTime(), 1.0);
    EXPECT_EQ(owner.getComponentNum(), 1u);
}

} // namespace

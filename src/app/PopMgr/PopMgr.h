#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/GameManager/IGameMgr.h"
#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Opens and closes pop-ups by id over the current scene. Features register a pop-up class
// under an id once; a push opens it on top (one live instance per id on the custom stack)
// and only the top pop-up is visible; a pop-up closes itself by handing itself back.
//
// Pop-ups are owned by the scene they were added to. The manager holds them weakly: one
// whose node went away with its scene is forgotten, never handed data or hooks again.
class PopMgr : public IScript, public IGameMgr {
    KIND_CLASS(PopMgr)
public:
    // Builds a pop-up (a node that is also an IPop) from its data.
    using PopFactory = std::function<std::unique_ptr<engine::Node>(const EventValue& data)>;
    // The scene new pop-ups join: the scene manager's current scene.
    using ParentProvider = std::function<engine::Node*()>;

    static constexpr int kCustomBaseOrder = 100;
    static constexpr int kNormalBaseOrder = 200;
    static constexpr int kTipBaseOrder = 300;
    static constexpr int kRewardTipBaseOrder = 400;

    explicit PopMgr(ParentProvider parentProvider);
    ~PopMgr() override;

    // The class T is made with (const EventValue& data).
    template <typename T>
    void registerCustomPopLayer(std::string_view id)
    {
        registerCustomPopLayer(id, factoryOf<T>());
    }
    void registerCustomPopLayer(std::string_view id, PopFactory factory);
    void unregisterCustomPopLayer(std::string_view id);

    // Opens the id's pop-up on top and answers it; nullptr when it could not be opened.
    IPop* pushFrontCustomPop(std::string_view id, const EventValue& data = {});
    // The same with any number of data values: none gives no data, one the value itself,
    // several the list of them (a std::vector<EventValue>).
    template <typename... Values>
    void pushFrontCustomPopTarget(std::string_view id, Values&&... values)
    {
        pushFrontCustomPop(id, packData({EventValue(std::forward<Values>(values))...}));
    }
    // Opens it at the bottom of the stack.
    void pushBackCustomPop(std::string_view id, const EventValue& data = {});
    // Closes that pop-up; anything that is not an IPop is ignored.
    void popCustomPop(KindObject* pop);

    // The further stacks: every push makes a new pop-up, keyed by its object id.
    template <typename T>
    void registerNormalPopLayer(std::string_view id)
    {
        registerNormalPopLayer(id, factoryOf<T>());
    }
    void registerNormalPopLayer(std::string_view id, PopFactory factory);
    void unregisterNormalPopLayer(std::string_view id);
    void registerNormalTipLayer(std::string_view id, PopFactory factory);
    void unregisterNormalTipLayer(std::string_view id);
    void registerRewardTipLayer(std::string_view id, PopFactory factory);
    void unregisterRewardTipLayer(std::string_view id);
    IPop* pushFrontNormalPop(std::string_view id, const EventValue& data = {});
    void pushBackNormalPop(std::string_view id, const EventValue& data = {});
    IPop* pushFrontTip(std::string_view id, const EventValue& data = {});
    void pushBackTip(std::string_view id, const EventValue& data = {});
    IPop* pushFrontRewardTip(std::string_view id, const EventValue& data = {});
    void pushBackRewardTip(std::string_view id, const EventValue& data = {});
    void popNormalPop(KindObject* pop);
    void popTip(KindObject* pop);
    void popRewardTip(KindObject* pop);

    // The scene is being left: every live pop-up gets preExit and all are forgotten (they
    // go with the scene). Registrations stay.
    void prePopAllLayer();
    // Closes every live pop-up and forgets everything, registrations included.
    void exit() override;

    void onPreUpdate(double dt) override {}
    void onUpdate(double dt) override {}
    void onLateUpdate(double dt) override {}
    void reset() override { IGameMgr::reset(); }

    // Ids of the custom stack, bottom first.
    std::vector<std::string> getCustomStack() const;
    // The live pop-up of an id on the custom stack, or nullptr.
    IPop* getCustomPop(std::string_view id) const;
    std::size_t liveCount() const;

    static EventValue packData(std::vector<EventValue> values);

private:
    struct Entry {
        std::string key; // the id on the custom stack, the object id on the others
        std::string id;
        engine::NodeRef<engine::Node> node;
        IPop* pop = nullptr; // read only while node is alive
    };
    struct Stack {
        const char* suffix; // "CustomPopLayer", "NormalPopLayer", ...
        int baseOrder;
        int flag; // 0 for the custom stack, 1 to 3 for the others
        std::map<std::string, PopFactory, std::less<>> registry;
        std::vector<Entry> entries; // bottom first
    };

    template <typename T>
    static PopFactory factoryOf()
    {
        static_assert(std::is_base_of_v<engine::Node, T> && std::is_base_of_v<IPop, T>,
                      "a pop-up is a node and an IPop");
        return [](const EventValue& data) -> std::unique_ptr<engine::Node> { return std::make_unique<T>(data); };
    }

    static void registerIn(Stack& stack, std::string_view id, PopFactory factory);
    static void unregisterIn(Stack& stack, std::string_view id);
    IPop* push(Stack& stack, std::string_view id, const EventValue& data, bool front);
    // Makes the pop-up and adds it to the current scene; false when it cannot.
    bool create(Stack& stack, std::string_view id, const EventValue& data, Entry& entry);
    void restack(Stack& stack);
    void pop(Stack& stack, KindObject* object);
    static bool alive(const Entry& entry) { return entry.node.get() != nullptr; }
    static void showTop(Stack& stack);

    ParentProvider _parentProvider;
    Stack _custom{"CustomPopLayer", kCustomBaseOrder, 0, {}, {}};
    Stack _normal{"NormalPopLayer", kNormalBaseOrder, 1, {}, {}};
    Stack _tips{"NormalTipLayer", kTipBaseOrder, 2, {}, {}};
    Stack _rewardTips{"RewardTipLayer", kRewardTipBaseOrder, 3, {}, {}};
};

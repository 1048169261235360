#pragma once

#include "app/GameManager/IScript.h"
#include "app/GameManager/StarRuleMgr/IStarRule.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class EventMgr;
class StarRuleMgr;

// One star goal of the stage: its id, text and slot (1 to 3) and the condition that decides it.
class StarRule : public IScript {
    KIND_CLASS(StarRule)
public:
    // Tells the server that the goal in this slot is reached.
    using StarSender = std::function<void(std::int64_t slot)>;

    // Announces the goal's text to the HUD.
    StarRule(EventMgr& events, std::int64_t id, std::string desc, std::unique_ptr<IStarRule> logic, int index,
             StarSender sender);
    ~StarRule() override;

    // Called by the condition once it holds: the manager's lists, the HUD's star, the server.
    // A goal the manager refuses (already reached, or not one of its goals) lights nothing.
    void finishRule();

    void setMgr(StarRuleMgr* mgr) { _mgr = mgr; }
    void Start() { _isStart = true; }
    bool isStart() const { return _isStart; }
    std::int64_t getID() const { return _id; }
    int getIndex() const { return _index; }
    const std::string& getDesc() const { return _desc; }
    IStarRule* getLogic() const { return _logic.get(); }
    void exit() override;

private:
    EventMgr& _events;
    std::int64_t _id;
    std::string _desc;
    std::unique_ptr<IStarRule> _logic;
    int _index;
    StarRuleMgr* _mgr = nullptr;
    bool _isStart = false;
    StarSender _sender;
};

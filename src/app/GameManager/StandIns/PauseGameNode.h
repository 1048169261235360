#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"

// Stand-in for the battle's pause pop-up until the battle pop-ups land.
class PauseGameNode : public engine::Node, public IPop {
public:
    explicit PauseGameNode(const EventValue& data) : _data(data) {}
    void reloadData(const EventValue& data) override { _data = data; }
    const EventValue& getData() const { return _data; }

private:
    EventValue _data;
};

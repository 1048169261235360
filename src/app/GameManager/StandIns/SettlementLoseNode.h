#pragma once

#include "app/EventMgr/EventValue.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"

// Stand-in for the lose pop-up of the settlement until the battle pop-ups land: keeps the settlement record it was opened with.
class SettlementLoseNode : public engine::Node, public IPop {
public:
    explicit SettlementLoseNode(const EventValue& data) : _data(data) {}
    void reloadData(const EventValue& data) override { _data = data; }
    const EventValue& getData() const { return _data; }

private:
    EventValue _data;
};

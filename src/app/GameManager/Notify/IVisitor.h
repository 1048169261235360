#pragma once

#include "app/EventMgr/EventArgs.h"

#include <memory>

// The observer side of an actor's observer lists (death, damage taken, shots). Owners hold
// observers by a weak handle, so an observer destroyed without unregistering is simply
// skipped. `notify` gets the observer kind first; the default answers nothing.
class IVisitor {
public:
    IVisitor() : _self(std::make_shared<IVisitor*>(this)) {}
    virtual ~IVisitor() = default;
    IVisitor(const IVisitor&) = delete;
    IVisitor& operator=(const IVisitor&) = delete;

    virtual EventArgs notify(const EventArgs& args) { return {}; }

    std::weak_ptr<IVisitor*> getVisitorHandle() const { return _self; }

private:
    std::shared_ptr<IVisitor*> _self;
};

#pragma once

#include "utils/KindObject.h"

class IScript;

// Mixin of the battle's view nodes, declared after their scene-graph base: links the view
// to its model object. The model calls the view's frame hooks; a view that does not
// override one logs it with its class name on every call.
class MyNode : public virtual KindObject {
    KIND_CLASS(MyNode)
public:
    MyNode() = default;
    ~MyNode() override = default;
    MyNode(const MyNode&) = delete;
    MyNode& operator=(const MyNode&) = delete;

    // Only IScript::bindNode binds; a model that goes away unbinds itself.
    void setScript(IScript* script) { _script = script; }
    IScript* getScript() const { return _script; }

    virtual void onUpdate(double dt);
    virtual void onPreUpdate(double dt);
    virtual void onLateUpdate(double dt);
    virtual void exit() {}

private:
    IScript* _script = nullptr;
};

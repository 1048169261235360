#pragma once

#include "app/GameManager/IScript.h"
#include "app/NetMgr/ISocketSink.h"

class TaskModel;

// Binds no message and listens to none.
class TaskProxy : public IScript, public ISocketSink {
    KIND_CLASS(TaskProxy)
public:
    explicit TaskProxy(TaskModel& model) : _model(model) {}

    TaskModel& getModel() { return _model; }

private:
    TaskModel& _model;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/PlazaServices.h"
#include "app/PlazaManager/TaskModel.h"
#include "app/PlazaManager/TaskProxy.h"

#include <memory>

// The task unit: its pop-up id is kept for a task screen that nothing opens.
class TaskMgr : public IScript {
    KIND_CLASS(TaskMgr)
public:
    explicit TaskMgr(const PlazaServices& services);

    TaskModel* getModel() { return _model.get(); }
    TaskProxy* getProxy() { return _proxy.get(); }

private:
    std::unique_ptr<TaskModel> _model;
    std::unique_ptr<TaskProxy> _proxy;
};

/*
 * Registers the task pop-up id, then builds the model before the proxy, because the proxy keeps a
 * reference to it.
 */
#include "app/PlazaManager/TaskMgr.h"

#include "app/PopMgr/PopDefine.h"

KIND_DEFINE(TaskModel, IScript)
KIND_DEFINE(TaskProxy, IScript, ISocketSink)
KIND_DEFINE(TaskMgr, IScript)

TaskMgr::TaskMgr(const PlazaServices& services)
{
    registerPlazaScreen(services.popMgr, services.screens, PopDefine::PLAZA_TASK);
    _model = std::make_unique<TaskModel>();
    _proxy = std::make_unique<TaskProxy>(*_model);
}

#pragma once

#include "app/GameManager/IScript.h"

// Tasks are only announced in this version: the model carries nothing.
class TaskModel : public IScript {
    KIND_CLASS(TaskModel)
};

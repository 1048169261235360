#pragma once

#include "app/PlazaManager/StageModel.h"

// The lobby's chapter manager, as far as the scenes rely on it.
class StageMgr {
public:
    StageModel* getModel() { return &_model; }

private:
    StageModel _model;
};

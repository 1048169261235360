#pragma once

// Every action in one include.
#include "engine/core/Action.h"
#include "engine/core/ActionManager.h"
#include "engine/core/BasicActions.h"
#include "engine/core/CompositeActions.h"
#include "engine/core/EaseActions.h"

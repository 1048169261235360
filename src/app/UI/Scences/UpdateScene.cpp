/*
 * Gives UpdateScene its kind data, with BaseScene as the base kind.
 */
#include "app/UI/Scences/UpdateScene.h"

KIND_DEFINE_NODE(UpdateScene, "Scene", BaseScene)

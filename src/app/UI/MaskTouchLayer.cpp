/*
 * Registers the class and its script base by name.
 */
#include "app/UI/MaskTouchLayer.h"

KIND_DEFINE_NODE(MaskTouchLayer, "Node", IScript)

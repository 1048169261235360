/*
 * Holds only the kind definition of CameraNode; its methods are inline.
 */
#include "app/GameManager/Gate/StandIns/CameraNode.h"

KIND_DEFINE_NODE(CameraNode, "Node", MyNode)

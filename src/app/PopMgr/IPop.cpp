/*
 * Shows or hides the engine node that the same object also is, found by a cross-cast; an object
 * that is no node is left alone.
 */
#include "app/PopMgr/IPop.h"

#include "engine/core/Node.h"

KIND_DEFINE(IPop)

void IPop::hide()
{
    if (auto* node = dynamic_cast<engine::Node*>(this); node != nullptr) {
        node->setVisible(false);
    }
}

void IPop::show()
{
    if (auto* node = dynamic_cast<engine::Node*>(this); node != nullptr) {
        node->setVisible(true);
    }
}

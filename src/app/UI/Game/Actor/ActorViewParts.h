#pragma once

// Pieces shared by the hero and monster views: slot anchors on armatures, the boxes read from
// bounding-box slots, and the floating combat numbers.

#include "engine/core/Geometry.h"

#include <string>
#include <vector>

namespace engine {
class Armature;
class Node;
} // namespace engine

namespace actorview {

// The display node of a slot; a slot without a live display gets an empty node as its display.
// Nothing when the armature has no such slot.
engine::Node* slotDisplay(engine::Armature& armature, const std::string& slot);

// The anchor of a slot: the child with tag 0 under the slot's display, made empty when missing.
engine::Node* slotAnchor(engine::Armature& armature, const std::string& slot);

// Extent of a flat x, y list of at least four points (more than 6 numbers); false otherwise.
struct BoxExtent {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
};
bool boxExtent(const std::vector<float>& flat, BoxExtent& out);

// Floating combat numbers under an anchor: evaded ("shanbi"), critical ("baoji", rounded
// down), damage ("kouxue", rounded down) and healing ("jiaxue", rounded up); 0 shows nothing.
void showEvade(engine::Node* anchor);
void showCrit(engine::Node* anchor, double value);
void addBlood(engine::Node* anchor, double value);

// The text a number shows: the whole number, with a minus sign only when negative.
std::string numberText(long long value);

} // namespace actorview

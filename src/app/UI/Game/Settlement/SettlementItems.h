#pragma once

#include "app/ResMgr/ResMgr.h"
#include "engine/core/Node.h"

#include <cstdint>
#include <memory>

class ConfigMgr;

namespace settlement_items {

// A goods item of the settlement pop-ups: the goods' picture of that kind, "x" and the count,
// its "play" timeline once, the looping glow when asked for, all at the pop-ups' draw order.
// `width` is the width of its background, which spaces the rows.
std::unique_ptr<engine::Node> makeItem(const ConfigMgr& config, ResType kind, std::int64_t nid, std::int64_t nnum,
                                       bool glow, float& width);

} // namespace settlement_items

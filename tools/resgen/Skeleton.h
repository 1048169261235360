#pragma once

#include "Canvas.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace resgen {

struct Region {
    std::string name;
    std::unique_ptr<Canvas> canvas;
};

// One placeholder skeleton: the skeleton document and the pictures its image displays name.
struct SkeletonArt {
    nlohmann::json skeleton;
    std::vector<Region> regions;
};

// Builds the skeleton of one manifest entry (its "{i}" already filled in) from its body plan
// and the names it gives. Throws std::runtime_error naming the problem for a bad entry.
SkeletonArt buildSkeleton(const nlohmann::json& entry);

} // namespace resgen

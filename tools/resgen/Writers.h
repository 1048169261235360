#pragma once

#include "Output.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace resgen {

// One writer per section of an art manifest (see docs/resources.md).
void writeImage(Context& ctx, const nlohmann::json& entry);
void writeSheet(Context& ctx, const nlohmann::json& sheet);
void writeFont(Context& ctx, const nlohmann::json& font);
void writeSkeleton(Context& ctx, const nlohmann::json& given, const nlohmann::json& templates);
void writeSound(Context& ctx, const nlohmann::json& entry);

// A short placeholder tone as a WAVE file's bytes.
std::vector<unsigned char> toneWave(double pitch, double seconds);

} // namespace resgen

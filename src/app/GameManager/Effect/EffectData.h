#pragma once

#include "engine/core/Geometry.h"

#include <cstdint>
#include <optional>
#include <string>

class ConfigMgr;

// One row of the client effect table: the layout it plays and where it sits on its host.
struct EffectData {
    std::int64_t _ID = 0;
    std::string _name;     // the row's res
    std::string _resPath;  // the layout of res
    engine::Vec2 _offset;  // the row's offset / 100
    engine::Vec2 _anchorPoint;
    bool _isFrame = false;  // every effect is a layout with a timeline

    // Nothing, with an error line, when the table has no such row or the row has no res.
    static std::optional<EffectData> fromTable(const ConfigMgr& config, std::int64_t id);
};

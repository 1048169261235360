#pragma once

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

// One half of a design table: row id to row. A row is a JSON object of column name to cell
// (integer, text, list of integers, list of texts, or a sub-record of sub-column to integer
// or text). Ordered by id so that whole-table walks are deterministic.
using ConfigTable = std::map<std::int64_t, nlohmann::json>;

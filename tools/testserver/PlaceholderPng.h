#pragma once

#include <cstdint>
#include <string>

namespace testserver {

// A square PNG in one colour chosen by the id, for icons the store has no file for: the
// same id always gives the same bytes, different ids are told apart at a glance.
std::string placeholderPng(std::uint64_t id, int size = 64);

} // namespace testserver

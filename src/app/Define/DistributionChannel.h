#pragma once

#include <optional>
#include <string>

// The distribution channel, unset until the platform bridge answers the channel query (or a
// login screen picks one on the desktop).
const std::optional<std::string>& channel();
void setChannel(std::string value);
// Back to unset. For tests.
void resetChannel();

/*
 * Keeps one process-wide optional string in a function-local static, which the three accessors
 * read, replace or clear.
 */
#include "app/Define/DistributionChannel.h"

namespace {

std::optional<std::string>& channelSlot()
{
    static std::optional<std::string> value;
    return value;
}

} // namespace

const std::optional<std::string>& channel() { return channelSlot(); }

void setChannel(std::string value) { channelSlot() = std::move(value); }

void resetChannel() { channelSlot().reset(); }

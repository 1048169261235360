#pragma once

#include <optional>
#include <string>
#include <string_view>

// The rule generator's vocabulary: the field macros of the message-structure headers with
// their type words, and the named lengths a count argument may give.

// The type word of a field macro; nothing for a name that is not a field macro.
std::optional<std::string_view> protoTypeKey(std::string_view macro);

// The value of a named length; nothing for an unknown name.
std::optional<unsigned> protoCommonDefine(std::string_view name);

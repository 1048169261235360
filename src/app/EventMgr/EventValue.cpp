/*
 * Turns a failed EventValue read into one message and passes it to engine::fail. Both failure
 * methods build the text from the same two helpers, one for the label of the value and one for
 * type names.
 */
#include "app/EventMgr/EventValue.h"

#include "engine/base/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace {

std::string readableName(const std::type_info& type)
{
    // An empty std::any reports its type as void, so a value that holds nothing is named that way.
    if (type == typeid(void)) {
        return "nothing";
    }
    if (type == typeid(std::string)) {
        return "text";
    }
    int status = 0;
    // __cxa_demangle returns a buffer from malloc, so it has to be released with free, not delete.
    // If demangling fails, the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(type.name());
}

std::string eventLabel(std::string_view what, std::size_t index)
{
    std::string text(what);
    // The largest size_t is kNoIndex, which get() passes: the label is then just "event value",
    // while argument 2 of a list gives "event argument 2".
    if (index != static_cast<std::size_t>(-1)) {
        text += " " + std::to_string(index);
    }
    return text;
}

} // namespace

std::string EventValue::typeName() const { return readableName(_value.type()); }

void EventValue::mismatch(std::string_view what, std::size_t index, const std::type_info& wanted) const
{
    engine::fail(engine::formatText("%s holds %s, read as %s", eventLabel(what, index).c_str(), typeName().c_str(),
                                    readableName(wanted).c_str()));
}

void EventValue::outOfRange(std::string_view what, std::size_t index, const std::type_info& wanted) const
{
    // read() comes here only after finding an int64_t or uint64_t, so one of the two casts
    // matches. For 300 read as an 8-bit type, the message shows 300.
    const std::string held = _value.type() == typeid(std::uint64_t)
                                 ? std::to_string(std::any_cast<std::uint64_t>(_value))
                                 : std::to_string(std::any_cast<std::int64_t>(_value));
    engine::fail(engine::formatText("%s holds %s, out of the range of %s", eventLabel(what, index).c_str(),
                                    held.c_str(), readableName(wanted).c_str()));
}

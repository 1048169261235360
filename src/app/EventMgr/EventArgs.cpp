/*
 * Answers reads past the end of the list with an empty value, null or a failure.
 */
#include "app/EventMgr/EventArgs.h"

#include "engine/base/Log.h"

const EventValue& EventArgs::at(std::size_t index) const
{
    // Static, so the returned reference outlives the call.
    static const EventValue nothing;
    return index < _values.size() ? _values[index] : nothing;
}

const EventValue* EventArgs::find(std::size_t index) const
{
    return index < _values.size() ? &_values[index] : nullptr;
}

void EventArgs::missing(std::size_t index) const
{
    engine::fail(engine::formatText("event argument %zu is missing (%zu given)", index, _values.size()));
}

/*
 * Collects received bytes in one buffer and hands out whole messages from a moving offset, so
 * taking a message shifts no bytes. Callers append, then call next() until it stops returning
 * Message.
 */
#include "native/net/MessageFramer.h"

#include "native/codec/WireFormat.h"

namespace native {

void MessageFramer::append(const std::uint8_t* data, std::size_t size)
{
    _buffer.insert(_buffer.end(), data, data + size);
}

MessageFramer::Status MessageFramer::next(std::vector<std::uint8_t>& message)
{
    if (pendingBytes() < 4) {
        compact();
        return Status::Incomplete;
    }
    const std::uint32_t length = readU32Le(_buffer.data() + _offset);
    // Checked before waiting for the rest, so a bad length is reported as soon as its four bytes
    // are in. Nothing is consumed, so next() repeats BadLength until clear().
    if (length < kMsgHeadSize || length > kMaxMessageSize) {
        _badLength = length;
        return Status::BadLength;
    }
    if (pendingBytes() < length) {
        compact();
        return Status::Incomplete;
    }
    const auto begin = _buffer.begin() + static_cast<std::ptrdiff_t>(_offset);
    message.assign(begin, begin + length);
    _offset += length;
    if (_offset == _buffer.size()) {
        clear();
    }
    return Status::Message;
}

void MessageFramer::clear()
{
    _buffer.clear();
    _offset = 0;
}

void MessageFramer::compact()
{
    // Handed-out messages are dropped once per read, not once per message.
    if (_offset > 0) {
        _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(_offset));
        _offset = 0;
    }
}

} // namespace native

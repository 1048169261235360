#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace native {

// Cuts a received byte stream into whole messages by the total length in each head
// (docs/protocol.md), however the bytes were split on the way.
class MessageFramer {
public:
    enum class Status { Message, Incomplete, BadLength };

    void append(const std::uint8_t* data, std::size_t size);
    // Message: the next whole message, head included, is in message. Incomplete: it has not all
    // arrived yet. BadLength: its head declares a length outside the protocol's limits
    // (badLength() tells it); the stream cannot be framed any further.
    Status next(std::vector<std::uint8_t>& message);
    // Bytes of a message that has not all arrived yet.
    std::size_t pendingBytes() const { return _buffer.size() - _offset; }
    std::uint32_t badLength() const { return _badLength; }
    void clear();

private:
    void compact();

    std::vector<std::uint8_t> _buffer;
    std::size_t _offset = 0; // start of the first message not yet handed out
    std::uint32_t _badLength = 0;
};

} // namespace native

// Feeds a byte stream to the connection's message framer in arbitrary pieces (the first bytes
// of the input choose where it is cut) and checks that the pieces never matter: every message
// handed out is whole, in order, with its head's length, and matches what the stream gives
// when it arrives in one piece; a bad head stops both at the same place.
#include "native/codec/WireFormat.h"
#include "native/net/MessageFramer.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

struct Framed {
    std::vector<std::vector<std::uint8_t>> messages;
    bool bad = false;
    std::size_t pending = 0;
};

void drain(native::MessageFramer& framer, Framed& out)
{
    std::vector<std::uint8_t> message;
    for (;;) {
        const auto status = framer.next(message);
        if (status == native::MessageFramer::Status::BadLength) {
            out.bad = true;
            return;
        }
        if (status == native::MessageFramer::Status::Incomplete) {
            return;
        }
        if (message.size() < native::kMsgHeadSize || native::readU32Le(message.data()) != message.size()) {
            std::abort();
        }
        out.messages.push_back(message);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte says how many of the following bytes are piece lengths.
    const std::size_t cuts = std::min<std::size_t>(data[0] % 16, size - 1);
    const std::uint8_t* lengths = data + 1;
    const std::uint8_t* stream = data + 1 + cuts;
    const std::size_t streamSize = size - 1 - cuts;

    Framed whole;
    {
        native::MessageFramer framer;
        framer.append(stream, streamSize);
        drain(framer, whole);
        whole.pending = framer.pendingBytes();
    }

    Framed pieces;
    native::MessageFramer framer;
    std::size_t offset = 0;
    for (std::size_t i = 0; offset < streamSize && !pieces.bad; ++i) {
        const std::size_t piece = i < cuts ? std::min<std::size_t>(lengths[i] + 1, streamSize - offset) : streamSize - offset;
        framer.append(stream + offset, piece);
        offset += piece;
        drain(framer, pieces);
    }
    pieces.pending = framer.pendingBytes();

    std::size_t consumed = 0;
    for (const auto& message : pieces.messages) {
        consumed += message.size();
    }
    if (pieces.messages != whole.messages || pieces.bad != whole.bad
        || (!whole.bad && (pieces.pending != whole.pending || consumed + pieces.pending != streamSize))) {
        std::abort();
    }
    // After a clear, the framer starts afresh.
    framer.clear();
    if (framer.pendingBytes() != 0) {
        std::abort();
    }
    return 0;
}

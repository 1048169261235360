/*
 * Feeds byte streams to a MessageFramer in chosen pieces and checks which messages come out, in
 * what order, and how many bytes stay waiting. The streams are built here from messages whose
 * first four bytes hold the total length, head included, lowest byte first. Bytes go in through
 * append() and come out through next(), which is called repeatedly because one append can complete
 * several messages.
 */
#include "native/net/MessageFramer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A message of total length bytes whose head says so and whose remaining bytes are fill.
Bytes message(std::uint32_t length, std::uint8_t fill)
{
    Bytes bytes(length, fill);
    // The second condition keeps a length below 4 from writing past the end of the vector.
    for (int i = 0; i < 4 && i < static_cast<int>(length); ++i) {
        // Lowest byte first: 300 is 0x012c, so the message starts 2c 01 00 00.
        bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
    }
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

TEST(MessageFramer, HandsOutTheSameMessagesHoweverTheStreamIsCut)
{
    const Bytes first = message(10, 0xa1);
    const Bytes second = message(300, 0xb2);
    const Bytes third = message(12, 0xc3);
    const Bytes stream = concat({first, second, third, {0x20, 0x00}}); // and two bytes of a fourth head
    struct Case {
        const char* name;
        std::vector<std::size_t> pieces; // the last piece takes the rest
    };
    // The stream is 10 + 300 + 12 + 2 = 324 bytes. Pieces {4, 10} cut at 4 and 14, right after the
    // first and second length; {150, 100} cuts at 150 and 250, both inside the second message.
    const Case cases[] = {
        {"in one piece", {}},
        {"a byte at a time", std::vector<std::size_t>(stream.size(), 1)},
        {"cut inside the first head", {3}},
        {"cut right after a head", {4, 10}},
        {"cut between messages", {10, 300}},
        {"cut inside a body", {150, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        native::MessageFramer framer;
        std::vector<Bytes> out;
        std::size_t offset = 0;
        // Takes messages until none is complete. Ending on BadLength instead of Incomplete fails
        // the test.
        auto drain = [&] {
            Bytes next;
            native::MessageFramer::Status status;
            while ((status = framer.next(next)) == native::MessageFramer::Status::Message) {
                out.push_back(next);
            }
            EXPECT_EQ(status, native::MessageFramer::Status::Incomplete);
        };
        for (std::size_t piece : c.pieces) {
            piece = std::min(piece, stream.size() - offset);
            framer.append(stream.data() + offset, piece);
            offset += piece;
            drain();
        }
        // After 324 one-byte pieces nothing is left, so this appends zero bytes, which must change
        // nothing.
        framer.append(stream.data() + offset, stream.size() - offset);
        drain();
        EXPECT_EQ(out, (std::vector<Bytes>{first, second, third}));
        EXPECT_EQ(framer.pendingBytes(), 2U);
        framer.clear();
        EXPECT_EQ(framer.pendingBytes(), 0U);
    }
}

TEST(MessageFramer, AHeadOutsideTheLimitsStopsTheStream)
{
    // 9 and 65537 lie just outside the accepted range of 10 to 65536.
    for (const std::uint32_t length : {0U, 9U, 65537U, 0xffffffffU}) {
        SCOPED_TRACE(length);
        native::MessageFramer framer;
        Bytes stream = message(10, 0x01);
        const Bytes head = {static_cast<std::uint8_t>(length), static_cast<std::uint8_t>(length >> 8),
                            static_cast<std::uint8_t>(length >> 16), static_cast<std::uint8_t>(length >> 24)};
        stream.insert(stream.end(), head.begin(), head.end());
        framer.append(stream.data(), stream.size());
        Bytes next;
        EXPECT_EQ(framer.next(next), native::MessageFramer::Status::Message);
        // The good message ahead of the bad head is still handed out first, and four bytes are
        // enough to reject the head.
        EXPECT_EQ(framer.next(next), native::MessageFramer::Status::BadLength);
        EXPECT_EQ(framer.badLength(), length);
    }
}

TEST(MessageFramer, TheLargestMessageTheProtocolAllowsIsFramed)
{
    native::MessageFramer framer;
    const Bytes largest = message(65536, 0x7e);
    // One byte short: 65535 bytes wait, and pendingBytes() counts the head among them.
    framer.append(largest.data(), largest.size() - 1);
    Bytes next;
    EXPECT_EQ(framer.next(next), native::MessageFramer::Status::Incomplete);
    EXPECT_EQ(framer.pendingBytes(), largest.size() - 1);
    framer.append(&largest.back(), 1);
    EXPECT_EQ(framer.next(next), native::MessageFramer::Status::Message);
    EXPECT_EQ(next, largest);
    EXPECT_EQ(framer.pendingBytes(), 0U);
}

} // namespace

// Feeds arbitrary bytes to getHeadCmd and unEncodeData over a representative set of
// messages: every type word, fixed-width texts, nested records, fixed lists of records,
// variable lists and a variable text. Each input is tried as it is and again with its
// head's length set to the input's size, so that the body decoder gets most of the work.
#include "engine/base/Log.h"
#include "native/codec/MsgCodec.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

native::MsgCodec& codec()
{
    // Built on the first call and kept for the life of the process, so all inputs run against the
    // same registered messages.
    static native::MsgCodec* instance = [] {
        engine::setLogSink([](const engine::LogRecord&) {});
        auto* c = new native::MsgCodec;
        bool ok = c->registerEx(1, 0, 1, "AllTypes",
            "uchar,1,a, ushort,1,b, sshort,1,c, slong,1,d, ulong,1,e, uint,1,f, sint64,1,g, uint64,1,h, ");
        // The chain stops at the first registration that fails and ends in the abort below,
        // because a codec lacking some messages would quietly leave their decoding untested.
        ok = ok && c->registerEx(1, 0, 5, "SLogin_Tips", "uchar,1,bttype, stchar,128,szdes, ");
        // A record's rule is built before the message whose field list names it as a type.
        ok = ok && c->buildRule("ViewGoods", "slong,1,ngoodsid, slong,1,ngoodsnum, ");
        ok = ok && c->registerEx(2, 15, 4, "GS_EmailViewTextReturn",
            "slong,1,nnewemallcount, sint64,1,nemailid, uchar,1,btstate, stchar,32,sztitle, slong,1,ngold, "
            "slong,1,ngoodsitemsize, slong,1,lgoodsitemcount, ushort,1,stextlen, ViewGoods,0,data1, stchar,0,data2, ");
        // Fields listed with a count of 0 take their length from another field of the message:
        // data1 from lgoodsitemcount, data2 from stextlen. The fuzzer controls those fields, so
        // counts that disagree with the body get tried.
        ok = ok && c->addDetail("GS_EmailViewTextReturn", 2, "data1", "lgoodsitemcount", 12);
        ok = ok && c->addDetail("GS_EmailViewTextReturn", 3, "data2", "stextlen", 4096);
        ok = ok && c->buildRule("sGunInfo", "uint,1,nuniqueid, uint,1,nid, ushort,1,nlevel, uint,1,nvalidsec, ");
        ok = ok && c->buildRule("sWarProp", "uint,1,nid, uint,1,ncounter, uint,1,nvalidsec, ");
        ok = ok && c->registerEx(2, 16, 1, "GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS",
            "uint64,1,ndiamond, uint64,1,ncoin, ushort,1,nguncount, ushort,1,nguninfosize, ushort,1,nwarpropcount, "
            "ushort,1,nwarpropsize, sGunInfo,0,data1, sWarProp,0,data2, ");
        ok = ok && c->addDetail("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", 2, "data1", "nguncount");
        ok = ok && c->addDetail("GS_PLAZA_PACKET_NOR_S2C_ALL_THINGS", 2, "data2", "nwarpropcount");
        ok = ok && c->buildRule("sFlushMonsterCfg", "uchar,1,ugroupindex, uchar,1,umonsterindex, sshort,1,uradios, ");
        ok = ok && c->buildRule("sWaveCfg", "uint,1,uwaveid, uchar,1,unummonster, sFlushMonsterCfg,4,umonsterflushcfgs, ");
        ok = ok && c->buildRule("sItemInfo", "slong,1,nid, slong,1,nnum, ");
        // Fixed lists nest here: two sWaveCfg records with four sFlushMonsterCfg each make eight
        // inner records per message.
        ok = ok && c->registerEx(2, 19, 2, "GS_ACK_S2C_ENTER_STAGE",
            "ushort,1,nsubstageid, uchar,1,unumwave, sWaveCfg,2,nwavearr, ushort,1,uiteminfosize, "
            "ushort,1,upickitemarrcount, sItemInfo,0,pickitemarr, ");
        ok = ok && c->addDetail("GS_ACK_S2C_ENTER_STAGE", 2, "pickitemarr", "upickitemarrcount");
        ok = ok && c->buildRule("Variable", "uchar,1,btpropid, sint64,1,i64newvalue, ");
        ok = ok && c->registerEx(2, 7, 2, "GS_ActorVariable",
            "ushort,1,uitemcount, ushort,1,uitemsize, Variable,0,svariable, ");
        ok = ok && c->addDetail("GS_ActorVariable", 2, "svariable", "uitemcount");
        if (!ok) {
            std::abort();
        }
        return c;
    }();
    return *instance;
}

void tryDecode(const std::uint8_t* data, std::size_t size)
{
    native::MsgCodec& c = codec();
    // The ids come from the input's own head, so the bytes choose which registered message decodes
    // them.
    const std::optional<native::MsgIds> ids = c.getHeadCmd(data, size);
    if (!ids) {
        return;
    }
    int calls = 0;
    const bool ok = c.unEncodeData(ids->root, ids->main, ids->sub, data, size, [&calls](const nlohmann::json& message) {
        ++calls;
        if (!message.is_object() || !message.contains("data")) {
            std::abort();
        }
        (void)message.dump(); // every decoded text must be valid UTF-8
    });
    // Success must come with exactly one callback, and a refusal must not.
    if (ok != (calls == 1)) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    tryDecode(data, size);
    // The lower bound guarantees that the four length bytes written below exist; sizes above the
    // message limit are not retried.
    if (size >= native::kMsgHeadSize && size <= native::kMaxMessageSize) {
        std::vector<std::uint8_t> patched(data, data + size);
        const auto total = static_cast<std::uint32_t>(size);
        // Writes the length lowest byte first: a size of 300 (0x012C) becomes 2C 01 00 00.
        for (int i = 0; i < 4; ++i) {
            patched[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
        }
        tryDecode(patched.data(), patched.size());
    }
    return 0;
}

// Server messages of the shop, the mail and the sign-in through their proxies and models, in
// any order: a run is a series of messages, each one byte choosing the message, two bytes the
// body's length and then the body. Whatever the bodies hold, every answer leaves the models
// readable (the row counts within the lists the screens walk).
#include "app/EventMgr/EventMgr.h"
#include "app/NetMgr/SocketProxy.h"
#include "app/NetMgr/protoUtil/ProtoAllMsgUtil.h"
#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/EmailModel.h"
#include "app/PlazaManager/EmailProxy.h"
#include "app/PlazaManager/MallModel.h"
#include "app/PlazaManager/MallProxy.h"
#include "app/PlazaManager/SignMgrProxy.h"
#include "app/PlazaManager/SignModel.h"
#include "engine/base/Log.h"
#include "native/codec/WireFormat.h"
#include "native/net/SocketServer.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

// A message byte is taken modulo the 12 names, so byte 17 picks index 5, GS_EmailViewReturn. Each
// name must be one that findMsgBinding knows, because its result is used directly.
constexpr std::array kMessages = {"GS_MallGoodsList",       "GS_MallPrivateData", "GS_MallUpDatePrivateData",
                                  "GS_MallRmbOrder",        "GS_MallTips",        "GS_EmailViewReturn",
                                  "GS_EmailViewTextReturn", "GS_EmailPickReturn", "GS_EmailNew",
                                  "GS_EmailDelRet",         "GS_SignConfig",      "GS_SignPrivateInfo"};

struct Shared {
    Shared()
    {
        engine::setLogSink([](const engine::LogRecord&) {});
        ProtoMsgUtil::Options options = ProtoAllMsgUtil::defaultOptions();
        options.logReloads = false;
        proto = ProtoAllMsgUtil::create(std::move(options));
        socket = std::make_unique<SocketProxy>(server, *proto);
        // The callback returns a constant, so replaying an input does not depend on when it runs.
        mallProxy = std::make_unique<MallProxy>(*socket, *proto, mall, [] { return std::int64_t{0}; });
        mailProxy = std::make_unique<EmailProxy>(*socket, *proto, events, mail, [] { return std::int64_t{0}; });
        signProxy = std::make_unique<SignMgrProxy>(*socket, *proto, events, sign);
    }

    // The server, events and models are plain members and exist before the constructor body runs,
    // which lets the body hand them to the proxies. The proxies come last, after everything they
    // are given.
    native::SocketServer server;
    std::unique_ptr<ProtoMsgUtil> proto;
    std::unique_ptr<SocketProxy> socket;
    EventMgr events;
    MallModel mall;
    EmailModel mail;
    SignModel sign;
    std::unique_ptr<MallProxy> mallProxy;
    std::unique_ptr<EmailProxy> mailProxy;
    std::unique_ptr<SignMgrProxy> signProxy;
};

// Runs after every message, not just at the end of the input, so a failure points at the message
// that broke the models.
void checkReadable(const MallModel& mall, EmailModel& mail, const SignModel& sign)
{
    for (const auto& tag : mall.getTagList()) {
        // A tag without a goods list is allowed; only the offers that are listed must exist.
        if (const auto* rids = mall.getGoodsIDListByTagID(tag->getID())) {
            for (std::int64_t rid : *rids) {
                if (mall.getGoodsInfoById(rid) == nullptr) {
                    std::abort(); // a tab lists an offer the model does not hold
                }
            }
        }
    }
    if (const EmailTitles* titles = mail.getEmailList()) {
        if (titles->getCount() < 0) {
            std::abort();
        }
        const std::size_t rows = titles->getRowCount();
        // A missing view list has to count as zero rows.
        if (rows != (titles->getViewList() ? titles->getViewList()->size() : 0U)) {
            std::abort();
        }
    }
    // The index counts from 1 to kDays and is only checked once the model reports a sign-in.
    if (sign.isSigned() && (sign.getSignedIndex() < 1 || sign.getSignedIndex() > SignModel::kDays)) {
        std::abort();
    }
    // The cast is there to call the getter through a const reference; the loop only reads.
    for (const SignModel::Day& day : const_cast<SignModel&>(sign).getSignedRewardInfo()) {
        if (day.goodsIDList.size() > SignModel::kMaxGoodsPerDay) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The proxies bind their messages once; every input starts from empty models.
    static Shared* shared = new Shared();
    MallModel& mall = shared->mall;
    EmailModel& mail = shared->mail;
    SignModel& sign = shared->sign;
    // The models outlive each call, so they are emptied here to keep one input's messages from
    // affecting the next.
    mall.clearAll();
    mail.reset();
    sign.reset();
    std::size_t at = 0;
    // A message needs its three-byte prefix, so one or two bytes left at the end are ignored.
    while (at + 3 <= size) {
        const MsgBinding* binding = findMsgBinding(kMessages[data[at] % kMessages.size()]);
        // The claimed length is capped at what remains: in a 10-byte input whose first message
        // claims 500, the body gets 7 bytes. The loop condition keeps the subtraction from
        // wrapping.
        const std::size_t length = std::min<std::size_t>(native::readU16Le(data + at + 1), size - at - 3);
        at += 3;
        std::vector<std::uint8_t> message(native::kMsgHeadSize + length);
        const auto total = static_cast<std::uint32_t>(message.size());
        const std::uint32_t words[] = {binding->root, binding->main, binding->sub};
        // The head is built here with the true total, so the fuzzed bytes are spent on the body.
        // Bytes 0 to 3 hold the total, lowest byte first.
        for (int i = 0; i < 4; ++i) {
            message[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(total >> (8 * i));
        }
        // Root, main and sub follow as 16-bit words at offsets 4, 6 and 8, also lowest byte first.
        for (int w = 0; w < 3; ++w) {
            message[static_cast<std::size_t>(4 + 2 * w)] = static_cast<std::uint8_t>(words[w]);
            message[static_cast<std::size_t>(5 + 2 * w)] = static_cast<std::uint8_t>(words[w] >> 8);
        }
        std::copy(data + at, data + at + length, message.begin() + native::kMsgHeadSize);
        at += length;
        // Whatever is neither mall nor mail goes to the sign-in proxy, which fits the last two
        // names in kMessages; a message of another feature would need its own branch.
        PlazaFeatureProxy& proxy = binding->main == GS_PLAZA_MSGID::GS_PLAZA_MSGID_MALL
                                       ? static_cast<PlazaFeatureProxy&>(*shared->mallProxy)
                                   : binding->main == GS_PLAZA_MSGID::GS_PLAZA_MSGID_EMAIL
                                       ? static_cast<PlazaFeatureProxy&>(*shared->mailProxy)
                                       : static_cast<PlazaFeatureProxy&>(*shared->signProxy);
        proxy.onRecv(binding->root, binding->main, binding->sub, message.data(), message.size());
        checkReadable(mall, mail, sign);
    }
    return 0;
}

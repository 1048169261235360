#include "app/PlazaManager/HeroMgr.h"

#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PlazaRecord.h"

KIND_DEFINE(HeroModel, IScript)
KIND_DEFINE(HeroProxy, PlazaFeatureProxy)
KIND_DEFINE(HeroMgr, IScript)

namespace {
using R = PlazaRecord;
// The reply's fixed array of heroes.
constexpr std::int64_t kMaxHeroes = 32;
} // namespace

void HeroModel::genHeroList(const nlohmann::json& record)
{
    _heroes.clear();
    _current.reset();
    const std::optional<std::int64_t> current = R::wholeAt(record, "nherouniqueid");
    const std::int64_t count = std::min(R::wholeOr(record, "nnumhero"), kMaxHeroes);
    R::eachOfArray(record, "nheros", count, [&](std::size_t, const nlohmann::json& entry) {
        const HeroRecord hero{R::wholeOr(entry, "nid"), R::wholeOr(entry, "nuniqueid")};
        _heroes.push_back(hero);
        if (current && hero.uniqueId == *current) {
            _current = hero;
        }
    });
}

void HeroModel::reset()
{
    _heroes.clear();
    _current.reset();
}

HeroProxy::HeroProxy(SocketProxy& socket, ProtoMsgUtil& proto, HeroModel& model)
    : PlazaFeatureProxy(socket, proto), _model(model)
{
    setUp({"GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST"}, {"sWeaponInfo", "sHeroInfo"});
}

void HeroProxy::onMessage(std::uint32_t root, std::uint32_t main, std::uint32_t sub, const nlohmann::json& data)
{
    if (root == CMD_ROOT::CMDROOT_PLAZA_MSG && main == GS_PLAZA_MSGID::GS_PLAZA_MSGID_HERO
        && sub == GS_PLAZA_HERO_MSG::PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST) {
        _model.genHeroList(data);
    }
}

HeroMgr::HeroMgr(const PlazaServices& services)
    : _model(std::make_unique<HeroModel>()),
      _proxy(std::make_unique<HeroProxy>(services.socket, services.proto, *_model))
{
}

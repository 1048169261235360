/*
 * Fills the player's account data from two kinds of message. genActor() takes a whole record and
 * writes every field it covers, while updateVariable() changes single fields by property id. Both
 * go through the setters, so gold and diamonds reach the bag whichever message brought them.
 * Values are optional, which keeps "not known" apart from 0.
 */
#include "app/PlazaManager/ActorModel.h"

#include "app/NetMgr/shareDefine.h"
#include "app/PlazaManager/PacketModel.h"
#include "app/PlazaManager/PlazaRecord.h"

KIND_DEFINE(ActorModel, IScript)

namespace {
using R = PlazaRecord;
} // namespace

// The bag is asked for at each call, so it may be absent now and present later. Only a real number
// is passed on: after 500 and then an empty value, this model's gold is empty while the bag still
// holds 500.
void ActorModel::setCoinNum(Number v)
{
    _i64Gold = v;
    if (PacketModel* bag = _bag ? _bag() : nullptr; bag != nullptr && v) {
        bag->setCoinNum(*v);
    }
}

// Mirrors diamonds into the bag on the same terms as setCoinNum(): this model takes an empty
// value, the bag does not.
void ActorModel::setDiamondNum(Number v)
{
    _i64Diamonds = v;
    if (PacketModel* bag = _bag ? _bag() : nullptr; bag != nullptr && v) {
        bag->setDiamondNum(*v);
    }
}

// Calls each setter whatever the record holds, so an empty reading is handed on rather than
// skipped. Use it for a complete record; partial changes belong to updateVariable().
void ActorModel::genActor(const nlohmann::json& record)
{
    setDBID(R::wholeAt(record, "nactordbid"));
    setNickName(R::textAt(record, "szname"));
    setIconMd5(R::textAt(record, "szmd5facefile"));
    setPhoneNumber(R::textAt(record, "szphone"));
    setUID(R::wholeAt(record, "uid"));
    setSex(R::wholeAt(record, "btsex"));
    // This and the next call also update the bag, so a full record brings both counts in line.
    setCoinNum(R::wholeAt(record, "i64gold"));
    setDiamondNum(R::wholeAt(record, "i64diamonds"));
    setVipLvExp(R::wholeAt(record, "i64vipexp"));
    setVipLv(R::wholeAt(record, "i64viplevel"));
    setNextVipLvExp(R::wholeAt(record, "i64nextviplevelexp"));
    setLastUpVipTime(R::wholeAt(record, "nlastupviptime"));
    setRoleLv(R::wholeAt(record, "i64level"));
    setRoleExp(R::wholeAt(record, "i64exp"));
    setPower(R::wholeAt(record, "i64power"));
    setBuyPowerTimes(R::wholeAt(record, "i64powerbuytimes"));
    setBuyPowerLastTime(R::wholeAt(record, "i64lastbuytime"));
    setLastRecoveryTime(R::wholeAt(record, "i64lastrecoverytime"));
    setLookVideoTimes(R::wholeAt(record, "i64videotimes"));
    setLastVideoTime(R::wholeAt(record, "i64lastvideotime"));
    setCertification(R::wholeAt(record, "certification"));
    setOfficialPay(R::wholeAt(record, "btofficialpay"));
    setOpenFlag(R::wholeAt(record, "i64openflag"));
    setNewEmailNum(R::wholeAt(record, "nnewemailcount"));
    setGuest(R::wholeAt(record, "btguest"));
    setActorSign(R::textAt(record, "szsign"));
    setExchangeCard(R::wholeAt(record, "i64excards"));
    // The address as received: the decoder hands texts over unchanged.
    setHeadURL(R::textAt(record, "szfaceurl"));
}

// Covers numeric properties only, and not all of them: the uid, the new mail count and the last
// buy, recovery and video times have no case, so of the two message paths only genActor() sets
// them. An unknown id changes nothing and returns false.
bool ActorModel::setByPropId(std::int64_t propId, Number value)
{
    using namespace ActorProp;
    switch (propId) {
    case ACTOR_PROP_DBID: setDBID(value); break;
    case ACTOR_PROP_SEX: setSex(value); break;
    // Must stay on the setter rather than write the field, or the bag would miss gold changes that
    // arrive singly.
    case ACTOR_PROP_GOLD: setCoinNum(value); break;
    case ACTOR_PROP_DIAMONDS: setDiamondNum(value); break;
    case ACTOR_PROP_VIPEXP: setVipLvExp(value); break;
    case ACTOR_PROP_VIPLEVEL: setVipLv(value); break;
    case ACTOR_PROP_NEXTVIPLEVELEXP: setNextVipLvExp(value); break;
    case ACTOR_PROP_LASTUPVIPTIMES: setLastUpVipTime(value); break;
    case ACTOR_PROP_LEVEL: setRoleLv(value); break;
    case ACTOR_PROP_EXP: setRoleExp(value); break;
    case ACTOR_PROP_POWER: setPower(value); break;
    case ACTOR_PROP_POWEBUYTIMES: setBuyPowerTimes(value); break;
    case ACTOR_PROP_VIDEOTIMES: setLookVideoTimes(value); break;
    case ACTOR_PROP_CERTIFICATION: setCertification(value); break;
    case ACTOR_PROP_OFFICIALPAY: setOfficialPay(value); break;
    case ACTOR_PROP_OPENFLAG: setOpenFlag(value); break;
    case ACTOR_PROP_ISGUEST: setGuest(value); break;
    case ACTOR_PROP_EXCHANGECARD: setExchangeCard(value); break;
    default: return false;
    }
    return true;
}

void ActorModel::updateVariable(const nlohmann::json& record)
{
    R::eachRecord(record, "svariable", "uitemcount", [this](const nlohmann::json& entry) {
        // An entry without an id is skipped, but one with an id and no readable value still goes
        // through as an empty value. ACTOR_PROP_GOLD with 300 sets this model's gold and the bag's
        // to 300.
        if (const Number id = R::wholeAt(entry, "btpropid")) {
            setByPropId(*id, R::wholeAt(entry, "i64newvalue"));
        }
    });
}

// Empties the values instead of zeroing them. The fields are cleared directly and not through the
// setters, so the bag is left untouched, and so is _bag, which later calls still need.
void ActorModel::reset()
{
    _nActorDBID.reset();
    _szName.reset();
    _szMD5FaceFile.reset();
    _szPhone.reset();
    _uID.reset();
    _btSex.reset();
    _i64Gold.reset();
    _i64Diamonds.reset();
    _i64VipExp.reset();
    _i64VipLevel.reset();
    _i64NextVipLevelExp.reset();
    _nLastUpVipTime.reset();
    _i64Level.reset();
    _i64Exp.reset();
    _i64Power.reset();
    _i64PowerBuyTimes.reset();
    _i64LastBuyTime.reset();
    _i64LastRecoveryTime.reset();
    _i64VideoTimes.reset();
    _i64LastVideoTime.reset();
    _certification.reset();
    _btOfficialPay.reset();
    _i64OpenFlag.reset();
    _nNewEmailCount.reset();
    _btGuest.reset();
    _szSign.reset();
    _exchangeCard.reset();
    _szFaceUrl.reset();
}

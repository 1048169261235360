#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class PacketModel;

// The player's account as the server reports it. Every value is empty until the first
// private-info message. Coins and diamonds are held by the bag too: their setters write the
// bag's copy as well. The recovery countdown is shared with the lobby screen, which counts it
// down each second.
class ActorModel : public IScript {
    KIND_CLASS(ActorModel)
public:
    using Number = std::optional<std::int64_t>;
    using Text = std::optional<std::string>;
    // The bag whose coins and diamonds follow the account's (nothing while there is none).
    using BagProvider = std::function<PacketModel*()>;

    explicit ActorModel(BagProvider bag = {}) : _bag(std::move(bag)) {}

    // Every value from the private-info record, in the account's fixed order.
    void genActor(const nlohmann::json& record);
    // The changed values of a variable update, in list order; unknown ids are ignored.
    void updateVariable(const nlohmann::json& record);
    // Sets the value of one ActorProp id; false for an id the account does not know.
    bool setByPropId(std::int64_t propId, Number value);
    // Every value empty again (a new player's session).
    void reset() override;

    Number getDBID() const { return _nActorDBID; }
    const Text& getNickName() const { return _szName; }
    const Text& getIconMd5() const { return _szMD5FaceFile; }
    const Text& getPhoneNumber() const { return _szPhone; }
    Number getUID() const { return _uID; }
    Number getSex() const { return _btSex; }
    Number getCoinNum() const { return _i64Gold; }
    Number getDiamondNum() const { return _i64Diamonds; }
    Number getVipLvExp() const { return _i64VipExp; }
    Number getVipLv() const { return _i64VipLevel; }
    Number getNextVipLvExp() const { return _i64NextVipLevelExp; }
    Number getLastUpVipTime() const { return _nLastUpVipTime; }
    Number getRoleLv() const { return _i64Level; }
    Number getRoleExp() const { return _i64Exp; }
    Number getPower() const { return _i64Power; }
    Number getBuyPowerTimes() const { return _i64PowerBuyTimes; }
    Number getBuyPowerLastTime() const { return _i64LastBuyTime; }
    Number getLastRecoveryTime() const { return _i64LastRecoveryTime; }
    Number getLookVideoTimes() const { return _i64VideoTimes; }
    Number getLastVideoTime() const { return _i64LastVideoTime; }
    Number getCertification() const { return _certification; }
    Number getOfficialPay() const { return _btOfficialPay; }
    Number getOpenFlag() const { return _i64OpenFlag; }
    Number getNewEmailNum() const { return _nNewEmailCount; }
    Number isGuest() const { return _btGuest; }
    const Text& getActorSign() const { return _szSign; }
    Number getExchangeCard() const { return _exchangeCard; }
    const Text& getHeadURL() const { return _szFaceUrl; }

    void setDBID(Number v) { _nActorDBID = v; }
    void setNickName(Text v) { _szName = std::move(v); }
    void setIconMd5(Text v) { _szMD5FaceFile = std::move(v); }
    void setPhoneNumber(Text v) { _szPhone = std::move(v); }
    void setUID(Number v) { _uID = v; }
    void setSex(Number v) { _btSex = v; }
    void setCoinNum(Number v);
    void setDiamondNum(Number v);
    void setVipLvExp(Number v) { _i64VipExp = v; }
    void setVipLv(Number v) { _i64VipLevel = v; }
    void setNextVipLvExp(Number v) { _i64NextVipLevelExp = v; }
    void setLastUpVipTime(Number v) { _nLastUpVipTime = v; }
    void setRoleLv(Number v) { _i64Level = v; }
    void setRoleExp(Number v) { _i64Exp = v; }
    void setPower(Number v) { _i64Power = v; }
    void setBuyPowerTimes(Number v) { _i64PowerBuyTimes = v; }
    void setBuyPowerLastTime(Number v) { _i64LastBuyTime = v; }
    void setLastRecoveryTime(Number v) { _i64LastRecoveryTime = v; }
    void setLookVideoTimes(Number v) { _i64VideoTimes = v; }
    void setLastVideoTime(Number v) { _i64LastVideoTime = v; }
    void setCertification(Number v) { _certification = v; }
    void setOfficialPay(Number v) { _btOfficialPay = v; }
    void setOpenFlag(Number v) { _i64OpenFlag = v; }
    void setNewEmailNum(Number v) { _nNewEmailCount = v; }
    void setGuest(Number v) { _btGuest = v; }
    void setActorSign(Text v) { _szSign = std::move(v); }
    void setExchangeCard(Number v) { _exchangeCard = v; }
    void setHeadURL(Text v) { _szFaceUrl = std::move(v); }

private:
    BagProvider _bag;
    Number _nActorDBID;
    Text _szName;
    Text _szMD5FaceFile;
    Text _szPhone;
    Number _uID;
    Number _btSex;
    Number _i64Gold;
    Number _i64Diamonds;
    Number _i64VipExp;
    Number _i64VipLevel;
    Number _i64NextVipLevelExp;
    Number _nLastUpVipTime;
    Number _i64Level;
    Number _i64Exp;
    Number _i64Power;
    Number _i64PowerBuyTimes;
    Number _i64LastBuyTime;
    Number _i64LastRecoveryTime;
    Number _i64VideoTimes;
    Number _i64LastVideoTime;
    Number _certification;
    Number _btOfficialPay;
    Number _i64OpenFlag;
    Number _nNewEmailCount;
    Number _btGuest;
    Text _szSign;
    Number _exchangeCard;
    Text _szFaceUrl;
};

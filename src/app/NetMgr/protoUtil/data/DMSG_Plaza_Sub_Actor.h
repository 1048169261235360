// Account messages: root 2, main 7.
// Input of the rule generator (rulegen); not compiled.

struct GS_ActorInfoHead : public GS_PlazaHead
{
};

// The whole account, sent after the lobby login.
struct GS_ActorPrivateInfo : public GS_ActorInfoHead
{
    __SINT64(nActorDBID);
    __STCHARS(szName, NAME_LEN_DB_32);
    __STCHARS(szMD5FaceFile, MD5_LEN);
    __STCHARS(szPhone, MAX_PHONELEN);
    __ULONG(uid);
    __UCHAR(btSex);
    __SINT64(i64Gold);
    __SINT64(i64Diamonds);
    __SINT64(i64VipExp);
    __SINT64(i64VipLevel);
    __SINT64(i64NextVipLevelExp);
    __SLONG(nLastUpVipTime);
    __SINT64(i64Level);
    __SINT64(i64Exp);
    __SINT64(i64Power);
    __SINT64(i64PowerBuyTimes);
    __SINT64(i64LastBuyTime);
    __SINT64(i64LastRecoveryTime);
    __SINT64(i64VideoTimes);
    __SINT64(i64LastVideoTime);
    __UCHAR(certification);
    __UCHAR(btOfficialPay);
    __SINT64(i64OpenFlag);
    __SLONG(nNewEmailCount);
    __UCHAR(btGuest);
    __STCHARS(szSign, SIGN_LEN_DB_32);
    __SINT64(i64ExCards);
    __STCHARS(szFaceURL, MAXURL_LEN);
};

// One changed account value.
struct Variable
{
    __UCHAR(btPropID);                          // ActorProp
    __SINT64(i64NewValue);
};

struct GS_ActorVariable : public GS_ActorInfoHead
{
    __USHORT(uItemCount);
    __USHORT(uItemSize);
    __STRUCTBUFF(Variable, sVariable, uItemCount, uItemSize);
};

// One account setting.
struct PropertyItem
{
    __SLONG(nID);                               // PROPERTY_INIT
    __UCHAR(btType);
    __STCHARS(szValue, 64);
};

struct GS_ActorGetPropertyInit : public GS_ActorInfoHead
{
    __USHORT(uItemCount);
    __USHORT(uItemSize);
    __STRUCTBUFF(PropertyItem, configList, uItemCount, uItemSize);
};

// Result of a stamina request, with the time of the last recovery.
struct GS_ActorTips : public GS_ActorInfoHead
{
    __UCHAR(btType);                            // ACTORTIPS, 0 to 20
    __SINT64(nValue);
};

struct GS_PLAZA_ACTOR_NOR_S2C_RECOVERY_POWER_TIME_SEC : public GS_ActorInfoHead
{
    __SINT64(nTimeSecond);
};

// Stamina requests; they carry no values.
struct GS_ActorBuyPower : public GS_ActorInfoHead
{
};

struct GS_ActorGetPowerByRecovdry : public GS_ActorInfoHead
{
};

struct GS_ActorGetPowerByVideo : public GS_ActorInfoHead
{
};

// Not used by the client.
struct GS_ResetPwd : public GS_ActorInfoHead
{
    __STCHARS(password, MAX_PASSLEN);
    __STCHARS(phone, MAX_PHONELEN);
    __STCHARS(szVerification, MAX_VERIFICATION);
    __UCHAR(btSystemType);
    __STCHARS(machineName, 64);
    __STCHARS(sysVersion, 32);
    __STCHARS(mac, 32);
    __STCHARS(buffHD, 64);
    __STCHARS(buffBios, 64);
    __STCHARS(buffCpu, 32);
};

// One VIP level.
struct VipLevel
{
    __SLONG(nLevel);
    __SINT64(i64NeedExp);
};

struct GS_VipInfo : public GS_ActorInfoHead
{
    __USHORT(uItemCount);
    __USHORT(uItemSize);
    __STRUCTBUFF(VipLevel, data, uItemCount, uItemSize);
};

struct GS_Feedback : public GS_ActorInfoHead
{
    __STCHARS(md5Pic_1, MD5_LEN);
    __STCHARS(md5Pic_2, MD5_LEN);
    __STCHARS(md5Pic_3, MD5_LEN);
    __STCHARS(md5Pic_4, MD5_LEN);
    __STCHARS(md5Pic_5, MD5_LEN);
};

// Hero messages: root 2, main 20. HEAR in two names stands as it is.
// Input of the rule generator (rulegen); not compiled.

struct GS_HeroHead : public GS_PlazaHead
{
};

// One weapon of a hero.
struct sWeaponInfo
{
    __SLONG(nID);
    __SLONG(nUniqueID);
    __SLONG(nLevel);
    __SINT64(nAliveSec);                        // 0 or below: permanent
};

// One owned hero with its weapons.
struct sHeroInfo
{
    __SLONG(nID);
    __SLONG(nUniqueID);
    __SINT64(nAliveSec);                        // 0 or below: owned for good
    __SLONG(nWeaponUniqueID);
    __USHORT(nNumWeapon);
    __STRUCTS(sWeaponInfo, nWeapons, HERO_MAX_WEAPON_COUNT);
};

struct GS_PLAZA_HERO_REQ_C2S_GET_MY_HEAR_LIST : public GS_HeroHead
{
};

struct GS_PLAZA_HERO_ACK_S2C_GET_MY_HEAR_LIST : public GS_HeroHead
{
    __SLONG(nHeroUniqueID);
    __USHORT(nNumHero);
    __STRUCTS(sHeroInfo, nHeros, HERO_MAX_HERO_COUNT);
};

struct GS_PLAZA_HERO_REQ_C2S_SELECT_HERO : public GS_HeroHead
{
    __SLONG(nHeroUniqueID);
};

struct GS_PLAZA_HERO_ACK_S2C_SELECT_HERO : public GS_HeroHead
{
    __UCHAR(nRes);
    __SLONG(nHeroID);
    __SLONG(nHeroUniqueID);
};

struct GS_PLAZA_HERO_REQ_C2S_UNLOCK_HERO : public GS_HeroHead
{
    __SLONG(nHeroID);
};

struct GS_PLAZA_HERO_ACK_S2C_UNLOCK_HERO : public GS_HeroHead
{
    __UCHAR(nRes);
    __SLONG(nHeroID);
    __SLONG(nUniqueID);
};

struct GS_PLAZA_HERO_NOR_S2C_UNLOCK_NEW_HERO : public GS_HeroHead
{
};

// Not used by the client.
struct GS_HeroTips : public GS_HeroHead
{
    __USHORT(btType);
};

// Battle scene messages: root 2, main 19. The rules name no base; GS_SceneHead is the
// family's head. Indices into the lists of the enter-stage reply count from 0.
// Input of the rule generator (rulegen); not compiled.

struct GS_SceneHead : public GS_PlazaHead
{
};

// Enter a sub-stage (gate).
struct GS_REQ_C2S_ENTER_STAGE
{
    __USHORT(nStageID);
};

// One monster type with its battle attributes.
struct sMonsterCfg
{
    __UINT32(uID);
    __UCHAR(uType);
    __USHORT(uMaxHP);
    __USHORT(uDef);
    __USHORT(uSpead);
    __USHORT(uCDmg);
    __USHORT(uADmg);
    __USHORT(uRDmg);
    __USHORT(uEva);
    __UINT32(uCri);
    __USHORT(uChd);
    __USHORT(uChr);
    __USHORT(uRdr);
    __USHORT(uAdr);
};

// One monster of a wave: its group and its type.
struct sFlushMonsterCfg
{
    __UCHAR(uGroupIndex);
    __UCHAR(uMonsterIndex);
    __SSHORT(uRadios);                          // above 0: a random group with this radius
};

// A drop of the wave itself.
struct sWaveDropInfo
{
    __UCHAR(uType);                             // 1 active skill, 2 passive skill, 3 item
    __SLONG(uID);
    __ULONG(uNum);
};

// One wave, in play order.
struct sWaveCfg
{
    __UINT32(uWaveID);
    __USHORT(uFixHP);
    __USHORT(fixDamage);
    __USHORT(uFixDef);
    __UCHAR(uClearMonster);
    __UCHAR(uFinishType);
    __UINT32(uFinishArg);
    __UCHAR(uNumMonster);
    __STRUCTS(sFlushMonsterCfg, uMonsterFlushCfgs, e_MaxWaveMonster_S2C_ENTER_STAGE);
    __UCHAR(uNumDroup);
    __STRUCTS(sWaveDropInfo, uDropInfos, e_MaxWaveDrop_S2C_ENTER_STAGE);
};

// One monster group.
struct sGroupCfg
{
    __UINT32(uDelay);                           // ms between two births
};

// A drop carried by one monster (wave position, position in that wave's monster list).
struct sMonsterDropInfo
{
    __UCHAR(uWaveIndex);
    __UCHAR(uMonsterIndex);
    __UCHAR(uType);
    __SLONG(uID);
    __ULONG(uNum);
};

struct sItemInfo
{
    __SLONG(nID);
    __SLONG(nNum);
};

// Everything the battle needs for one gate.
struct GS_ACK_S2C_ENTER_STAGE
{
    __USHORT(nMainStageID);
    __USHORT(nSubStageID);
    __USHORT(nNextID);                          // 0 on the last gate
    __USHORT(nSpecialID);                       // 0 without a special gate
    __UCHAR(nSubIndex);
    __UCHAR(nStageType);                        // 0 normal, 1 and 2 the guide stages
    __SLONG(nStarRequire1);
    __SLONG(nStarRequire2);
    __SLONG(nStarRequire3);
    __SLONG(nHeroID);
    __SLONG(nMainWeaponID);
    __SLONG(nMainWeaponLevel);
    __SLONG(nSubWeaponID);
    __SLONG(nSubWeaponLevel);
    __UINT32(nToken);
    __SLONG(nHelmetID);
    __SLONG(nHelmetLevel);
    __SLONG(nHelmetQuality);
    __SLONG(nVestID);
    __SLONG(nVestLevel);
    __SLONG(nVestQuality);
    __SLONG(nPantsID);
    __SLONG(nPantsLevel);
    __SLONG(nPantsQuality);
    __SLONG(nShoesID);
    __SLONG(nShoesLevel);
    __SLONG(nShoesQuality);
    __UINT32(nWarPropID);
    __UCHAR(nWarPropNum);
    __UCHAR(uNumMonster);
    __STRUCTS(sMonsterCfg, nMonsterArr, e_MaxMonsterType_S2C_ENTER_STAGE);
    __UCHAR(uNumWave);
    __STRUCTS(sWaveCfg, nWaveArr, e_MaxWave_S2C_ENTER_STAGE);
    __UCHAR(uNumGroup);
    __STRUCTS(sGroupCfg, nGroupArr, e_MaxGroup_S2C_ENTER_STAGE);
    __USHORT(uNumMonsterDrop);
    __STRUCTS(sMonsterDropInfo, nMonsterDropArr, e_MaxDrop_S2C_ENTER_STAGE);
    __USHORT(uItemInfoSize);
    __USHORT(uPickItemArrCount);
    __STRUCTBUFF(sItemInfo, pickItemArr, uPickItemArrCount, uItemInfoSize);
};

// A finished wave, by its position in the wave list.
struct GS_PLAZA_SCENE_NOR_C2S_WAVE_COMPLATE
{
    __USHORT(nStageID);
    __USHORT(nWaveIndex);
};

// A picked-up item drop.
struct GS_PLAZA_SCENE_NOR_C2S_PICK_ITEM
{
    __UCHAR(uType);                             // always 3, an item
    __SLONG(uID);
    __ULONG(uNum);
    __UCHAR(uProducterType);                    // 0 a monster, 1 a wave
    __UINT32(uWaveID);
};

struct GS_PLAZA_SCENE_NOR_C2S_USE_WAR_PROP
{
    __UINT32(uPropID);
};

struct GS_PLAZA_SCENE_NOR_C2S_STAR_COMPLATE
{
    __UCHAR(nStarIndex);                        // 1 to 3
};

struct GS_PLAZA_SCENE_NOR_C2S_JUMP_NEW_STAGE
{
};

struct GS_PLAZA_SCENE_NOR_C2S_CHARACTER_DIE
{
};

// The battle's progress after a reconnect; the client fills both size fields (8 and 1).
struct sWaveInfo_RECONNECT_DATA
{
    __UCHAR(btIndex);
};

struct sItemInfo_RECONNECT_DATA
{
    __SLONG(nID);
    __SLONG(nNum);
};

struct GS_PLAZA_SCENE_NOR_C2S_RECONNECT_DATA
{
    __UINT32(nToken);
    __UCHAR(btStar1);
    __UCHAR(btStar2);
    __UCHAR(btStar3);
    __USHORT(uItemInfoSize);
    __USHORT(uWaveInfoSize);
    __USHORT(uItemArrCount);
    __USHORT(uWaveArrCount);
    __STRUCT_MULTBUFFB_ADD(uWaveArrCount, sWaveInfo_RECONNECT_DATA);
    __STRUCT_MULTBUFFB_ADD(uItemArrCount, sItemInfo_RECONNECT_DATA);
};

// Sends the client back to the lobby.
struct GS_PLAZA_SCENE_NOR_S2C_TIPS
{
    __USHORT(nTipsID);
};

struct sItemInfo_BALANCE_ACCOUNTS
{
    __SLONG(nID);
    __USHORT(nNum);
};

// The settlement.
struct GS_PLAZA_SCENE_NOR_S2C_BALANCE_ACCOUNTS
{
    __UCHAR(nState);                            // 0 won
    __SLONG(nStarRequire1);
    __SLONG(nStarRequire2);
    __SLONG(nStarRequire3);
    __UCHAR(nStarStatus1);                      // 0 not earned, else the valid entries of the pool
    __UCHAR(nStarStatus2);
    __UCHAR(nStarStatus3);
    __UCHAR(nPickArrSize);
    __STRUCTS(sItemInfo_BALANCE_ACCOUNTS, nPickArr, ePickArrSizeMax_NOR_S2C_BALANCE_ACCOUNTS);
    __STRUCTS(sItemInfo_BALANCE_ACCOUNTS, nStar1Pool, eStarItemArrSizeMax_NOR_S2C_BALANCE_ACCOUNTS);
    __STRUCTS(sItemInfo_BALANCE_ACCOUNTS, nStar2Pool, eStarItemArrSizeMax_NOR_S2C_BALANCE_ACCOUNTS);
    __STRUCTS(sItemInfo_BALANCE_ACCOUNTS, nStar3Pool, eStarItemArrSizeMax_NOR_S2C_BALANCE_ACCOUNTS);
};

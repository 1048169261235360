// Stage messages: root 2, main 25. Every array of the chapter list holds eCFG_MaxStage
// entries, of which the first nNumStage are valid.
// Input of the rule generator (rulegen); not compiled.

struct GS_StageHead : public GS_PlazaHead
{
};

// Chapter progress and guide flags.
struct GS_NOR_S2C_STAGE_INFO : public GS_StageHead
{
    __UCHAR(nNumStage);
    __UCHAR(nOpenStageIndex);
    __UCHAR(nLastStagePro);
    __USHORTS(nStageIDs, eCFG_MaxStage);
    __USHORTS(nSubStageIDs, eCFG_MaxStage);
    __UCHARS(nBoxUseTags, eCFG_MaxStage);
    __UCHARS(nStageStars, eCFG_MaxStage);
    __UCHARS(nNumSubStages, eCFG_MaxStage);
    __UCHAR(btNewUserState);
    __UCHAR(btEquipTeachState);
    __UCHAR(btChestTeachState);
};

// Open a sub-stage chest of a chapter.
struct GS_PLAZA_C2S_REQ_OPEN_CHEST : public GS_StageHead
{
    __SLONG(nMainStageID);
    __SLONG(nChestIndex);
};

struct sChestItem
{
    __SLONG(nID);
    __SLONG(nNum);
};

struct GS_PLAZA_C2S_ACK_OPEN_CHEST : public GS_StageHead
{
    __SLONG(nMainStageID);
    __SLONG(nChestIndex);
    __UCHAR(nRes);
    __UCHAR(nItemArrSize);
    __STRUCTS(sChestItem, nItemArr, STAGE_DROP_COUNT);
};

// A lobby guide ended: 1 the equipment guide, 2 the chest guide.
struct GS_PLAZA_C2S_NOR_TEACH_COMPLATE : public GS_StageHead
{
    __UCHAR(btTeachType);
};

// Leave a battle for the lobby.
struct GS_PLAZA_STAGE_REQ_C2S_GET_PLAZA_INFO : public GS_StageHead
{
};

// End of a lobby login; reason 1: a battle is in progress.
struct GS_NOR_S2C_INIT_COMPALTE
{
    __UCHAR(btReson);
};

struct StageItem
{
    __USHORT(uID);
    __USHORT(uPreID);
    __USHORT(uNextID);
    __SLONG(nSubStageID);
    __UCHAR(btCostEnegy);
};

struct GS_StageConfig : public GS_StageHead
{
    __USHORT(uItemSize);
    __USHORT(uItemCount);
    __STRUCTBUFF(StageItem, configList, uItemCount, uItemSize);
};

// One kill reward of a wave.
struct RewardKill
{
    __SLONG(nRewardID);
    __USHORT(uRate);
    __SLONG(nLimit);
};

// One wave row; each array is valid up to its count field.
struct StageWaveItem
{
    __SLONG(nID);
    __SLONG(nSubStageID);
    __USHORT(uIndex);
    __SLONG(nNextWaveID);
    __UCHAR(btWaveType);
    __USHORT(uProFix_HP);
    __USHORT(uProFix_Dmg);
    __USHORT(uProFix_Def);
    __UCHAR(btMonIDCount);
    __SLONGS(nMonPoolIDs, MAX_MONSTER_POOL);
    __UCHAR(btMonAroundIDCount);
    __SLONGS(nMonPoolAroundIDs, MAX_MONSTER_AROUND);
    __UCHAR(btMonAroundRadiusCount);
    __SLONGS(nMonPoolAroundRadius, MAX_MONSTER_RADIUS);
    __UCHAR(btFinishType);
    __SLONG(nFinishParam);
    __UCHAR(btWaveAwardType);
    __UCHAR(btClearType);
    __UCHAR(btKillRewardCount);
    __STRUCTS(RewardKill, nKillRewards, MAX_KILLREWARD_GROUP);
};

struct GS_StageWaveConfig : public GS_StageHead
{
    __USHORT(uItemSize);
    __USHORT(uItemCount);
    __STRUCTBUFF(StageWaveItem, configList, uItemCount, uItemSize);
};

// One star-requirement row.
struct StageStarItem
{
    __SLONG(nID);
    __USHORT(uRequireType);
    __UCHAR(btParamsCount);
    __SLONGS(nParams, MAX_STAGESTAR_PARAM);
};

struct GS_StageStarConfig : public GS_StageHead
{
    __USHORT(uItemSize);
    __USHORT(uItemCount);
    __STRUCTBUFF(StageStarItem, configList, uItemCount, uItemSize);
};

// Not used by the client.
struct GS_StageTips
{
    __USHORT(nTipCode);
};

#pragma once

#include "support/battle/BattleHarness.h"

#include "app/PlazaManager/PlazaMgr.h"
#include "app/UI/SceneMgr.h"
#include "app/UI/Scences/ISceneContext.h"

#include <memory>

namespace battle_harness {

// The battle harness under the client's scene manager (lobby and game scenes) and lobby manager:
// for what only the lobby does (the return to the lobby scene at the end of a battle, a battle
// resumed at the end of a login, the lobby's chapter model after a won stage). Links the client.
class LobbyBattleHarness : public BattleHarness {
public:
    LobbyBattleHarness();
    explicit LobbyBattleHarness(Options options);
    ~LobbyBattleHarness() override;

    // Owned by the harness's frontend.
    SceneMgr* sceneMgr = nullptr;
    PlazaMgr* plazaMgr = nullptr;
};

} // namespace battle_harness

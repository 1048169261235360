#include "app/UI/NoviceGuide/NoviceBattleGuide.h"

#include "app/NoviceGuideMgr/NoviceGuideMgr.h"
#include "app/UI/NoviceGuide/NoviceMainNode.h"

NoviceBattleGuide::NoviceBattleGuide(std::function<NoviceGuideMgr*()> manager, std::function<bool()> enabled)
    : _manager(std::move(manager)), _enabled(std::move(enabled))
{
}

bool NoviceBattleGuide::isGuideStage(std::int64_t mainID) const
{
    const NoviceGuideMgr* guide = _manager ? _manager() : nullptr;
    return _enabled && _enabled() && guide != nullptr && mainID == guide->getStageId();
}

std::unique_ptr<engine::Node> NoviceBattleGuide::makeStageRoot() { return std::make_unique<NoviceMainNode>(); }

void NoviceBattleGuide::startStageGuide(engine::Node& root)
{
    if (auto* main = dynamic_cast<NoviceMainNode*>(&root)) {
        main->startStageNovice();
    }
}

bool NoviceBattleGuide::isStepDue(int k) const
{
    const NoviceGuideMgr* guide = _manager ? _manager() : nullptr;
    return guide != nullptr && guide->getStartIndex(k);
}

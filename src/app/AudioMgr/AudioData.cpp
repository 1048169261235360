/*
 * Loads the sound names of the fixed roles from the client configuration. init walks the table
 * rows in order and hands each name to the setter at the matching place in RES_FUNC, so the order
 * of that array decides which role a row feeds.
 */
#include "app/AudioMgr/AudioData.h"

#include "app/ConfigMgr/ConfigMgr.h"

KIND_DEFINE(AudioData, IScript)

const std::array<AudioData::Setter, AudioData::kRoleCount> AudioData::RES_FUNC = {
    &AudioData::setPortalSoundRes,       &AudioData::setToolSoundRes,
    &AudioData::setWinSoundRes,          &AudioData::setLoseSoundRes,
    &AudioData::setBossBornSoundRes,     &AudioData::setActiveSkillSoundRes,
    &AudioData::setPassiveSkillSoundRes, &AudioData::setBtSoundRes,
    &AudioData::setBuySoundRes,          &AudioData::setComposeSoundRes,
    &AudioData::setTransPlayCloseSoundRes, &AudioData::setTransPlayOpenSoundRes,
    &AudioData::setOpenBoxSoundRes,      &AudioData::setUpLvSoundRes,
    &AudioData::setHallBgmRes,           &AudioData::setLoginBgmRes,
    &AudioData::setRewardSound,          &AudioData::setSettlementOpenBoxSound,
};

void AudioData::init(const ConfigMgr& configMgr)
{
    for (int row = 1; row <= kRoleCount; ++row) {
        // A missing row is reported by the store and leaves its role silent.
        std::string name = configMgr.getClientString("sound_general", row, "res").value_or("");
        (this->*RES_FUNC[static_cast<std::size_t>(row - 1)])(std::move(name));
    }
}

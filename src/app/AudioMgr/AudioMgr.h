#pragma once

#include "app/AudioMgr/AudioData.h"
#include "app/GameManager/IScript.h"
#include "app/PlatformManager/PlatformProxy.h"
#include "engine/audio/IAudioEngine.h"

#include <map>
#include <string>
#include <string_view>

class ConfigMgr;

namespace engine {
class UserDefault;
}

// Music and sound effects over the platform's audio engine, with both volumes kept in the
// persistent settings. An effect request only queues its file: everything queued during a
// frame starts together at the next update, each file once.
class AudioMgr : public IScript {
    KIND_CLASS(AudioMgr)
public:
    // Which sound-effect file format the build plays (the desktop takes the Windows one).
    enum class Platform { windows, android, ios };
    enum class STATE { play = 1 };
    // The effect format of the system the bridge names: Windows and the desktop the Windows
    // one, the iPhone and iPad the iOS one, every other system the Android one.
    static Platform platformOf(TargetPlatform target);

    struct SaveKey {
        static constexpr const char* SoundNum = "AudioMgr.SoundNum";
        static constexpr const char* MusicNum = "AudioMgr.MusicNum";
    };
    static constexpr float kDefaultVolume = 0.5F;

    // Neither is owned; both outlive the manager.
    AudioMgr(engine::IAudioEngine& engine, engine::UserDefault& settings, Platform platform = Platform::windows);
    ~AudioMgr() override;

    // Reads both volumes from the settings and the role names from the sound table.
    void init(const ConfigMgr& configMgr);

    void playMusic(std::string_view name, bool loop);
    // Queues the effect for the next update; no name, no sound.
    void playSound(std::string_view name, bool loop = false);
    void onUpdate(double dt) override;
    void stopAllSound();

    void setMusicVolume(float volume);
    void setSoundVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }
    float getSoundVolume() const { return _soundVolume; }
    void saveConfig();
    void exit() override { saveConfig(); }

    void playPortalSound() { playSound(_data.getPortalSoundRes()); }
    void playToolSound() { playSound(_data.getToolSoundRes()); }
    void playWinSound() { playSound(_data.getWinSoundRes()); }
    void playLoseSound() { playSound(_data.getLoseSoundRes()); }
    void playBossBornSound() { playSound(_data.getBossBornSoundRes()); }
    void playActiveSkillSound() { playSound(_data.getActiveSkillSoundRes()); }
    void playPassiveSkillSound() { playSound(_data.getPassiveSkillSoundRes()); }
    void playBtSound() { playSound(_data.getBtSoundRes()); }
    void playBuySound() { playSound(_data.getBuySoundRes()); }
    void playComposeSound() { playSound(_data.getComposeSoundRes()); }
    void playTransPlayCloseSound() { playSound(_data.getTransPlayCloseSoundRes()); }
    void playTransPlayOpenSound() { playSound(_data.getTransPlayOpenSoundRes()); }
    void playOpenBoxSound() { playSound(_data.getOpenBoxSoundRes()); }
    void playUpLvSound() { playSound(_data.getUpLvSoundRes()); }
    void playHallBgm() { playMusic(_data.getHallBgmRes(), true); }
    void playLoginBgm() { playMusic(_data.getLoginBgmRes(), true); }
    void playRewardSound() { playSound(_data.getRewardSound()); }
    void getSettlementOpenBoxSound() { playSound(_data.getSettlementOpenBoxSound()); }

    const AudioData& getAudioData() const { return _data; }
    // The id of the current music, or kNoSound.
    engine::SoundId getCurrentMusic() const { return _music; }
    // The files waiting for the next update, with their loop flags.
    const std::map<std::string, bool>& getQueuedSounds() const { return _queue; }
    // The started effects, by id.
    const std::map<engine::SoundId, std::string>& getStartedSounds() const { return _started; }

    std::string musicPath(std::string_view name) const;
    std::string soundPath(std::string_view name) const;

private:
    engine::IAudioEngine& _engine;
    engine::UserDefault& _settings;
    Platform _platform;
    AudioData _data;
    float _soundVolume = kDefaultVolume;
    float _musicVolume = kDefaultVolume;
    engine::SoundId _music = engine::kNoSound;
    std::map<std::string, bool> _queue;
    std::map<engine::SoundId, std::string> _started;
};

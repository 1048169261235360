#pragma once

#include "app/GameManager/GameDataModel.h"
#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <functional>
#include <string_view>
#include <string>
#include <vector>

class AudioMgr;
class ConfigMgr;
class GameMgr;
class Role;

namespace engine {
class Slider;
}

// The battle's pause pop-up: stops the battle and shows the hero's skills and buffs, the
// stage's star goals (finished first) and the goods picked so far, with continue, quit and
// the two volume sliders.
class PauseGameNode : public engine::Node, public IScript, public IPop {
    KIND_CLASS(PauseGameNode)
public:
    // One entry of the skill list: an active skill (picked up or the hero's own) or a buff.
    struct SkillItem {
        std::string icon;
        float scale = 1.0F;
        std::string name;
        std::string desc;
        // Stack count; shown as "x" and the count above 1.
        int count = 1;
    };
    // What the pop-up reaches of the battle and the lobby; all borrowed.
    struct Context {
        GameMgr& game;
        AudioMgr* audio = nullptr;
        // What the hero carries, in list order: the picked-up skill, its own skill, its buffs.
        std::function<std::vector<SkillItem>()> heroSkills{};
        // The goods picked in the current gate, since the last enter-stage reply.
        std::function<std::vector<GameDataModel::PickItem>()> gatePicks{};
        // The lobby's request to go back to it; false when it did not go out.
        std::function<bool()> reqGotoPlaza{};
    };

    static constexpr float kSkillCell = 100.0F;
    static constexpr float kGoodsCellWidth = 90.0F;
    static constexpr float kGoodsCellHeight = 60.0F;

    // The skill list of what `hero` carries, in list order; empty without a hero.
    static std::vector<SkillItem> skillsOf(const Role* hero);

    explicit PauseGameNode(Context context);
    ~PauseGameNode() override;

    // The pause pop-up is drawn above the guide overlay, whatever order it is given.
    void setMyGlobalZOrder(int z) override;
    void onExit() override;

    void onContinue();
    void onQuit();
    void onMusicVolume(int percent);
    void onSoundVolume(int percent);
    // Shows the tip of the skill list's entry `index` over its cell.
    void showSkillTip(std::size_t index);
    void hideSkillTip();

    engine::Node* getLayout() const { return _layout.get(); }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }
    // The goods shown, in list order, equal ids merged.
    const std::vector<GameDataModel::PickItem>& getGoods() const { return _goods; }
    const std::vector<SkillItem>& getSkills() const { return _skills; }

private:
    bool isGuideStage() const;
    void initSkills();
    void initSliders();
    void initStars();
    void initGoods();

    Context _context;
    engine::NodeRef<engine::Node> _layout;
    std::vector<SkillItem> _skills;
    std::vector<GameDataModel::PickItem> _goods;
    bool _quitSent = false;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Label.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class EquipModel;
class HeroModel;
struct HeroRecord;

// The balloon beside the hero panel's skill and details buttons: the name and description of
// the hero's active skill, or nine attribute rows with the hero's own value and the bonus of
// the worn equipment. The screen that makes it removes it.
class EquipTxtNode : public engine::Node, public IScript {
    KIND_CLASS(EquipTxtNode)
public:
    struct AttrRow {
        const char* key;
        double divisor;
    };
    static constexpr std::array<AttrRow, 9> kAttrRows{{{"rdmg", 1},
                                                       {"def", 1},
                                                       {"cri", 100},
                                                       {"hp", 1},
                                                       {"chd", 100},
                                                       {"eva", 100},
                                                       {"cdr", 100},
                                                       {"rdr", 100},
                                                       {"br", 100}}};
    static constexpr const char* kFont = "font/cuyuan.ttf";
    static constexpr float kTextWidth = 300.0F;

    explicit EquipTxtNode(const PlazaUiContext& context);
    static std::unique_ptr<EquipTxtNode> create(const PlazaUiContext& context)
    {
        return std::make_unique<EquipTxtNode>(context);
    }

    // The skill balloon of the hero (the current hero when none is given).
    void showSikllDetails(const HeroRecord* hero = nullptr);
    // The attribute rows of the hero (the current hero when none is given).
    void initAttr(const HeroRecord* hero = nullptr);

    engine::Label* getSkillName() const { return _skillName.get(); }
    engine::Label* getSkillDesc() const { return _skillDesc.get(); }
    engine::Node* find(std::string_view path) const;
    template <typename T> T* find(std::string_view path) const { return dynamic_cast<T*>(find(path)); }

    // A value in its shortest decimal form (at most 14 significant digits).
    static std::string formatValue(double value);

private:
    // The design id of the hero, or of the current hero when none is given; 0 for none.
    std::int64_t heroIdOr(const HeroRecord* hero) const;
    void clearSkill();

    PlazaUiContext _context;
    HeroModel* _heroes = nullptr;
    EquipModel* _equip = nullptr;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::Label> _skillName;
    engine::NodeRef<engine::Label> _skillDesc;
};

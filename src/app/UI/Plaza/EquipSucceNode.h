#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string_view>

struct HeroRecord;
struct WeaponRecord;

// The result pop-up of a merge, a weapon unlock or a hero unlock: the new piece or weapon as a
// cell with two of its attributes, or the hero's icon with its skill. A tap anywhere removes it.
class EquipSucceNode : public engine::Node, public IScript {
    KIND_CLASS(EquipSucceNode)
public:
    static constexpr int kAttrRows = 2;

    // record: a merge reply (`ncfgid`, `nuniqueid`) with no kind (0); a weapon {`nid`,
    // `nuniqueid`, `nlevel`, `nvalidsec`} with EquipItemNode::GUN; a hero {`nid`} with
    // EquipItemNode::HERO.
    EquipSucceNode(const PlazaUiContext& context, nlohmann::json record, int kind = 0);
    static std::unique_ptr<EquipSucceNode> create(const PlazaUiContext& context, nlohmann::json record, int kind = 0)
    {
        return std::make_unique<EquipSucceNode>(context, std::move(record), kind);
    }
    // A weapon the bag holds now, after its unlock.
    static std::unique_ptr<EquipSucceNode> create(const PlazaUiContext& context, const WeaponRecord& weapon);
    // A hero just unlocked.
    static std::unique_ptr<EquipSucceNode> create(const PlazaUiContext& context, const HeroRecord& hero);

    void onEnter() override;
    void onClose();

    int getKind() const { return _kind; }
    const nlohmann::json& getRecord() const { return _record; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    void initHeroUI();
    void initUI();

    PlazaUiContext _context;
    nlohmann::json _record;
    int _kind = 0;
    engine::NodeRef<engine::Node> _layout;
};

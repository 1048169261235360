#pragma once

#include "app/GameManager/IScript.h"
#include "app/PopMgr/IPop.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <string_view>

// The error pop-up of the equipment screens: the text of a refused request's result code, a
// close and a confirm button. Its caller adds it as a child and it removes itself.
class EquipTips : public engine::Node, public IScript, public IPop {
    KIND_CLASS(EquipTips)
public:
    // The operation whose result list gives the text.
    enum Type { UPDATE = 1, COMPOSE = 2, UNLOCK = 3, HEROUNLOCK = 4, PROP = 5 };

    // result: any record with the result code `nres`.
    EquipTips(const PlazaUiContext& context, const nlohmann::json& result, int kind);
    static std::unique_ptr<EquipTips> create(const PlazaUiContext& context, const nlohmann::json& result, int kind)
    {
        return std::make_unique<EquipTips>(context, result, kind);
    }

    void onEnter() override;
    void onClose();

    const std::string& getText() const { return _text; }
    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }

private:
    std::string _text;
    engine::NodeRef<engine::Node> _layout;
};

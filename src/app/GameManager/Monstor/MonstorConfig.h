#pragma once

#include "app/GameManager/Monstor/ILogic.h"
#include "app/GameManager/Monstor/MonstorData.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

class ConfigMgr;

// The monster classes by id (one: every id is a Monstor), the templates by id and the AI
// classes by kind (0 Logic1, 1 Logic2, 2 Logic3, 3 Logic4).
class MonstorConfig {
public:
    explicit MonstorConfig(const ConfigMgr& config) : _config(config) {}

    void init() { _templates.clear(); }
    void reset() { init(); }

    static std::string_view getMonstorScriptByID(std::int64_t) { return "Monstor"; }
    // Builds the template of the id unless it exists.
    void addMonstorDataByID(std::int64_t id);
    // A new clone of the template, or nullptr without one.
    std::shared_ptr<MonstorData> getMonstorDataByID(std::int64_t id) const;
    // A new AI object of the id's AI row kind; nullptr without a template or for another kind.
    std::unique_ptr<ILogic> getMonstorLogicByID(std::int64_t id) const;
    static std::unique_ptr<ILogic> getMonstorLogicByType(int kind);
    // Numeric text as well; anything else gives nullptr.
    static std::unique_ptr<ILogic> getMonstorLogicByType(std::string_view kind);
    std::size_t getTemplateNum() const { return _templates.size(); }

private:
    const ConfigMgr& _config;
    std::map<std::int64_t, std::shared_ptr<MonstorData>> _templates;
};

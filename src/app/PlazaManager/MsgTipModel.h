#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// The last text tip of the server. No screen shows it.
class MsgTipModel : public IScript {
    KIND_CLASS(MsgTipModel)
public:
    void genData(const nlohmann::json& record);
    void reset() override;

    // For tests and logs; the lobby reads neither.
    int getType() const { return _btTpe; }
    const std::optional<std::string>& getDesc() const { return _strDesc; }

private:
    int _btTpe = 0;
    std::optional<std::string> _strDesc;
};

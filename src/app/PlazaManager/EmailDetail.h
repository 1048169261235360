#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The body of one mail, as its body answer brought it. Its class name is the full module
// name "app.PlazaManager.EmailMgr.EmailDetail".
class EmailDetail : public IScript {
    KIND_CLASS(EmailDetail)
public:
    // One attached goods entry; id and count stay as decoded.
    struct Goods {
        nlohmann::json id;
        nlohmann::json num;
    };

    void genData(const nlohmann::json& msg);

    std::int64_t getID() const { return _id; }
    std::int64_t getState() const { return _state; }
    const std::optional<std::string>& getTitle() const { return _strTitle; }
    std::int64_t getGoldNum() const { return _nGoldNum; }
    const std::vector<Goods>& getGoodsList() const { return _goodList; }
    static const nlohmann::json& getGoodID(const Goods& item) { return item.id; }
    static const nlohmann::json& getGoodNum(const Goods& item) { return item.num; }
    const std::optional<std::string>& getStrContent() const { return _strContent; }
    std::int64_t getUnReadNum() const { return _unReadCount; }
    void changeStateByID(std::int64_t state) { _state = state; }

private:
    std::int64_t _id = 0;
    std::int64_t _state = 0;
    std::optional<std::string> _strTitle;
    std::int64_t _nGoldNum = 0;
    std::vector<Goods> _goodList;
    std::optional<std::string> _strContent;
    std::int64_t _unReadCount = 0;
};

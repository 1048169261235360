#pragma once

#include "app/GameManager/IScript.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The mail title list of the last list answer, with the mails pushed since in front.
class EmailTitles : public IScript {
    KIND_CLASS(EmailTitles)
public:
    struct Title {
        std::int64_t id = 0;
        std::int64_t state = 0;
        std::int64_t nType = 0;
        std::string sendTime; // local date, "%Y-%m-%d"
        std::string strTitle;
        std::int64_t nAttachment = 0;
    };

    // The list answer's count, unread count and records.
    void genData(const nlohmann::json& msg);

    // The server's count of mails (adjusted by pushes and deletions, never below 0).
    std::int64_t getCount() const { return _count; }
    // The rows a screen can show: the records really held, whatever the count field said.
    std::size_t getRowCount() const { return _viewItem ? _viewItem->size() : 0; }
    std::int64_t getUnReadCount() const { return _unReadCount; }
    // The records, or nothing before a list answer that carried one.
    const std::optional<std::vector<Title>>& getViewList() const { return _viewItem; }

    static std::int64_t getViewListDataID(const Title& t) { return t.id; }
    static std::int64_t getViewListDataState(const Title& t) { return t.state; }
    static std::int64_t getViewListDataType(const Title& t) { return t.nType; }
    static const std::string& getViewListDataSendTime(const Title& t) { return t.sendTime; }
    static const std::string& getViewListDataTitle(const Title& t) { return t.strTitle; }
    static std::int64_t getViewListDataAttachment(const Title& t) { return t.nAttachment; }

    void setUnReadCount(std::int64_t n) { _unReadCount = n; }
    // A pushed mail goes first.
    void addNewEmail(const nlohmann::json& push);
    // Removes the first record of the id; false when none has it.
    bool delEmailByID(std::int64_t id);
    void changeStateByID(std::int64_t id, std::int64_t state);

    // A send time in seconds as the local date.
    static std::string formatDate(std::int64_t seconds);

private:
    std::int64_t _count = 0;
    std::int64_t _unReadCount = 0;
    std::optional<std::vector<Title>> _viewItem;
};

#pragma once

#include "app/GameManager/IScript.h"
#include "app/PlazaManager/EmailDetail.h"
#include "app/PlazaManager/EmailTitles.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <memory>

// The mail titles of the last list answer and the bodies fetched so far, by mail id. Answers
// that come before the first list (no title list yet) change the bodies only; a push then is
// dropped, as the next list, asked for at every opening of the mail screen, brings it.
class EmailModel : public IScript {
    KIND_CLASS(EmailModel)
public:
    void genEmailViewData(const nlohmann::json& msg);
    // Stores the body and returns its mail id.
    std::int64_t genEmailTextData(const nlohmann::json& msg);
    void genEmailPickData(const nlohmann::json& msg);
    void addEmailViewData(const nlohmann::json& msg);
    // True when a mail was deleted.
    bool delEmailViewData(const nlohmann::json& msg);

    // The title list, or nullptr before the first list answer.
    EmailTitles* getEmailList() { return _titleList.get(); }
    const EmailDetail* getEmailContentByID(std::int64_t id) const;

    // Titles and bodies go: the lobby's data of another player.
    void reset() override;

private:
    std::unique_ptr<EmailTitles> _titleList;
    std::map<std::int64_t, std::unique_ptr<EmailDetail>> _contentDict;
};

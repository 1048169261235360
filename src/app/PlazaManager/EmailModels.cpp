/*
 * Turns mail messages into the title list and the bodies that the mail screen reads. EmailModel
 * owns both and keeps them in step: a body or claim answer also writes the mail's state into its
 * title row, and a deletion removes the mail from both. Titles exist only after a first list
 * answer, so each path that touches them tests for the list first. Unread counts are taken from
 * the server's messages, not worked out here.
 */
#include "app/PlazaManager/EmailModel.h"
#include "app/PlazaManager/PlazaRecord.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <ctime>

KIND_DEFINE(EmailTitles, IScript)

const ClassInfo& EmailDetail::staticClassInfo()
{
    static const ClassInfo info("app.PlazaManager.EmailMgr.EmailDetail", kindBases<IScript>());
    return info;
}
const ClassInfo& EmailDetail::classInfo() const { return EmailDetail::staticClassInfo(); }
KIND_DEFINE(EmailModel, IScript)

namespace {

using R = PlazaRecord;

// The keys are parameters because a list row and a push name the attachment field differently. Any
// attachment value other than 0 is stored as 1, so 5 becomes 1.
EmailTitles::Title titleOf(const nlohmann::json& record, const char* idKey, const char* attachmentKey)
{
    EmailTitles::Title title;
    title.id = R::wholeOr(record, idKey);
    title.state = R::wholeOr(record, "btstate");
    title.nType = R::wholeOr(record, "bttype");
    title.sendTime = EmailTitles::formatDate(R::wholeOr(record, "nsendtime"));
    title.strTitle = R::textAt(record, "sztitle").value_or("");
    title.nAttachment = R::wholeOr(record, attachmentKey) != 0 ? 1 : 0;
    return title;
}

} // namespace

std::string EmailTitles::formatDate(std::int64_t seconds)
{
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm local{};
    // Fails when the year does not fit the calendar fields; the date is then empty.
    if (localtime_r(&time, &local) == nullptr) {
        return {};
    }
    char text[32];
    const std::size_t size = std::strftime(text, sizeof(text), "%Y-%m-%d", &local);
    return std::string(text, size);
}

void EmailTitles::genData(const nlohmann::json& msg)
{
    // Cleared before the count is read, so an answer with count 0 leaves no rows from earlier.
    _count = 0;
    _unReadCount = 0;
    _viewItem.reset();
    const std::int64_t count = R::wholeOr(msg, "nemallcount");
    if (count == 0) {
        return;
    }
    // Only a count of exactly 0 stops above: -3 is stored as 0, yet its records are still read.
    _count = std::max<std::int64_t>(0, count);
    _unReadCount = R::wholeOr(msg, "nnewemallcount");
    std::vector<Title> titles;
    R::eachRecord(msg, "viewitem", "nitemcount", [&titles](const nlohmann::json& record) {
        titles.push_back(titleOf(record, "nemaillid", "uattachment"));
    });
    // A list without records stays unset, so getViewList gives nothing rather than an empty list.
    if (!titles.empty()) {
        _viewItem = std::move(titles);
    }
}

void EmailTitles::addNewEmail(const nlohmann::json& push)
{
    // The last list answer may have had no rows, so the first push has to create the list.
    if (!_viewItem) {
        _viewItem.emplace();
    }
    _viewItem->insert(_viewItem->begin(), titleOf(push, "nemaillid", "bthaveattachment"));
    // The push brings the unread total, while the mail count has to be raised by hand.
    _unReadCount = R::wholeOr(push, "nnewemallcount");
    ++_count;
}

bool EmailTitles::delEmailByID(std::int64_t id)
{
    if (!_viewItem) {
        return false;
    }
    const auto it = std::find_if(_viewItem->begin(), _viewItem->end(), [id](const Title& t) { return t.id == id; });
    if (it == _viewItem->end()) {
        return false;
    }
    _viewItem->erase(it);
    // The count comes from the server and can be lower than the rows held, hence the floor at 0.
    _count = std::max<std::int64_t>(0, _count - 1);
    return true;
}

void EmailTitles::changeStateByID(std::int64_t id, std::int64_t state)
{
    if (!_viewItem) {
        return;
    }
    const auto it = std::find_if(_viewItem->begin(), _viewItem->end(), [id](const Title& t) { return t.id == id; });
    if (it != _viewItem->end()) {
        it->state = state;
    }
}

void EmailDetail::genData(const nlohmann::json& msg)
{
    _unReadCount = R::wholeOr(msg, "nnewemallcount");
    _id = R::wholeOr(msg, "nemailid");
    _state = R::wholeOr(msg, "btstate");
    _strTitle = R::textAt(msg, "sztitle");
    _nGoldNum = R::wholeOr(msg, "ngold");
    _goodList.clear();
    // A count of 0 (or none) with a part present still reads its one record.
    const std::int64_t count = R::wholeOr(msg, "lgoodsitemcount");
    // A missing key gives a null value, so the entry is kept with that field null.
    auto add = [this](const nlohmann::json& entry) {
        _goodList.push_back({entry.value("ngoodsid", nlohmann::json()), entry.value("ngoodsnum", nlohmann::json())});
    };
    if (count > 1) {
        R::eachRecord(msg, "data1", "lgoodsitemcount", add);
    } else if (msg.is_object() && msg.contains("data1") && msg["data1"].is_object()) {
        add(msg["data1"]);
    }
    _strContent = R::textAt(msg, "data2");
}

void EmailModel::genEmailViewData(const nlohmann::json& msg)
{
    auto titles = std::make_unique<EmailTitles>();
    // Filled before it replaces the old list, so an exception while reading leaves the old one in
    // place. The replacement destroys the old list, and pointers from getEmailList must not be
    // kept across it.
    titles->genData(msg);
    _titleList = std::move(titles);
}

std::int64_t EmailModel::genEmailTextData(const nlohmann::json& msg)
{
    auto detail = std::make_unique<EmailDetail>();
    detail->genData(msg);
    // Read before the move below, after which detail is null.
    const std::int64_t id = detail->getID();
    if (_titleList) {
        _titleList->setUnReadCount(detail->getUnReadNum());
        _titleList->changeStateByID(id, detail->getState());
    }
    // A body fetched again replaces the earlier one, which ends any pointer getEmailContentByID
    // gave for that id.
    _contentDict[id] = std::move(detail);
    return id;
}

void EmailModel::genEmailPickData(const nlohmann::json& msg)
{
    const std::int64_t id = R::wholeOr(msg, "nemailid");
    const std::int64_t state = R::wholeOr(msg, "btstate");
    if (_titleList) {
        _titleList->changeStateByID(id, state);
    }
    // The body may never have been fetched; then only the title row takes the new state.
    const auto it = _contentDict.find(id);
    if (it != _contentDict.end()) {
        it->second->changeStateByID(state);
    }
}

void EmailModel::addEmailViewData(const nlohmann::json& msg)
{
    if (!_titleList) {
        engine::logInfo("EmailModel:addEmailViewData a new mail before the first list; the next list brings it");
        return;
    }
    _titleList->addNewEmail(msg);
}

bool EmailModel::delEmailViewData(const nlohmann::json& msg)
{
    if (R::wholeOr(msg, "bret") == 0) {
        return false;
    }
    const std::int64_t id = R::wholeOr(msg, "nemailid");
    // The body goes even when there is no title list, and the result is true if either part was
    // held.
    const bool dropped = _contentDict.erase(id) != 0;
    if (!_titleList) {
        return dropped;
    }
    const bool removed = _titleList->delEmailByID(id);
    // Written even when no row had the id, as the total is the server's.
    _titleList->setUnReadCount(R::wholeOr(msg, "nnewemallcount"));
    return removed || dropped;
}

const EmailDetail* EmailModel::getEmailContentByID(std::int64_t id) const
{
    const auto it = _contentDict.find(id);
    return it != _contentDict.end() ? it->second.get() : nullptr;
}

void EmailModel::reset()
{
    _titleList.reset();
    _contentDict.clear();
}

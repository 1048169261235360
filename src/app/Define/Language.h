#pragma once

#include <optional>
#include <string>
#include <string_view>

// The texts the client shows that are not part of a layout or a design table, by group and
// key. Built on first use; every accessor loads the table when it is not loaded. Texts are
// UTF-8 and live for the whole process, so a view stays valid across an unload.
class Language {
public:
    // Groups.
    static constexpr std::string_view common = "common";           // unit words
    static constexpr std::string_view format = "format";           // format texts
    static constexpr std::string_view chinese = "chinese";         // general texts
    static constexpr std::string_view attr = "attr";               // attribute labels
    static constexpr std::string_view noviceguide = "noviceguide"; // the guide's texts

    // Result-text lists of the equipment operations (the `tips` group), by operation.
    static constexpr int tipsUpgrade = 1;
    static constexpr int tipsCompose = 2;
    static constexpr int tipsWeaponUnlock = 3;
    static constexpr int tipsHeroUnlock = 4;
    static constexpr int tipsProp = 5;

    static void load();
    // Forgets the table, so that the next use builds it again.
    static void unload();
    static bool isLoaded();

    // The text under group and key; a key that does not exist gives nothing.
    static std::optional<std::string_view> find(std::string_view group, std::string_view key);
    // The same for a label that must be filled: a missing text gives one error line and the
    // empty text.
    static std::string text(std::string_view group, std::string_view key);
    // The result text of an equipment operation (1 to 5) for the server's result code, index 0
    // being the success text; nothing where the list has no text.
    static std::optional<std::string_view> tip(int operation, int code);
    // The result text of a stamina request (`bttype` of the account family's tip, 0 to 20);
    // nothing for a code without a text.
    static std::optional<std::string_view> actorTip(int code);
    // The result text of a purchase (`stipsid` of the shop's tip, 0 to 20); nothing for a code
    // without a text.
    static std::optional<std::string_view> mallTip(int code);
};

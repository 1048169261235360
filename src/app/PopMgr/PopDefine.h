/*
 * Names the pop-ups by text. The texts are the registry keys, so within one stack two pop-ups
 * cannot share one; a second registration under the same text is refused. Each view refers to a
 * string literal, which lives as long as the program, so it can be kept without a copy.
 */
#pragma once

#include <string_view>

// Pop-up ids: each pop-up class is registered and pushed under one of these texts.
namespace PopDefine {
inline constexpr std::string_view GAME_PAUSE = "Game_Pause_node";
inline constexpr std::string_view GAME_SETTLEMENT_WIN = "Game_Settlement_WinNode";
inline constexpr std::string_view GAME_SETTLEMENT_LOSE = "Game_Settlement_LoseNode";
inline constexpr std::string_view GAME_SETTLEMENT = "Game_Settlement_Node"; // not used
inline constexpr std::string_view PLAZA_EMAIL = "PopDefine_PLAZA_EMAIL";
inline constexpr std::string_view PLAZA_EQUIPS = "PopDefine_PLAZA_EQUIPS";
inline constexpr std::string_view PLAZA_MALL = "PopDefine_PLAZA_MALL";
inline constexpr std::string_view PLAZA_PACKAGE = "PopDefine_PLAZA_PACKAGE";
inline constexpr std::string_view PLAZA_SIGN = "PopDefine_PLAZA_SIGN";
inline constexpr std::string_view PLAZA_START_GAME = "PopDefine_PLAZA_START_GAME";
inline constexpr std::string_view PLAZA_TASK = "PopDefine_PLAZA_TASK";
// This text and the battle ones lack the PopDefine_ prefix, so no code can rely on it.
inline constexpr std::string_view PLAZA_SETTING = "Plaza_setting";
inline constexpr std::string_view PLAZA_REWARD_TIPS = "PopDefine_PLAZA_REWARD_TIPS";
// Here BOX precedes PLAZA in the text, unlike in the constant's name, so a search for one does not
// find the other.
inline constexpr std::string_view PLAZA_BOX_REWARD_TIPS = "PopDefine_BOX_PLAZA_REWARD_TIPS";
inline constexpr std::string_view PLAZA_TIP_MSG = "PopDefine_PLAZA_TIP_MSG";
inline constexpr std::string_view PLAZA_BOX_TIPS = "PopDefine_BOX_PLAZA_TIPS"; // not used
inline constexpr std::string_view PLAZA_TIPS = "PopDefine_PLAZA_TIPS"; // not used
} // namespace PopDefine

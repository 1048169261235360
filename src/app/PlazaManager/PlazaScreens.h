#pragma once

#include "app/PopMgr/PopMgr.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

// The lobby's screen classes by pop-up id, as the feature managers register them on the
// lobby's pop-up manager. A feature whose screen is not in the table registers nothing.
using PlazaScreens = std::map<std::string, PopMgr::PopFactory, std::less<>>;

// Registers the id's screen from the table, when the table has one.
void registerPlazaScreen(PopMgr& popMgr, const PlazaScreens& screens, std::string_view id);

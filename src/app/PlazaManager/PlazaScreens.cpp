/*
 * Passes one screen factory from the table to the pop-up manager; an absent id or an empty factory
 * registers nothing.
 */
#include "app/PlazaManager/PlazaScreens.h"

void registerPlazaScreen(PopMgr& popMgr, const PlazaScreens& screens, std::string_view id)
{
    const auto it = screens.find(id);
    if (it != screens.end() && it->second) {
        popMgr.registerCustomPopLayer(id, it->second);
    }
}

/*
 * Reads the system clock anew on each call, cutting fractions of a second.
 */
#include "app/PlazaManager/PlazaClock.h"

#include <chrono>

PlazaClock devicePlazaClock()
{
    return [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
}

#pragma once

#include <filesystem>
#include <vector>

// How a map's path network is made: loaded from its data file, or generated (createGps 1)
// and written to `outputFolder`.
struct GpsSettings {
    int createGps = 0;
    // How far key points are pushed out of blocking shapes.
    double offset = 64;
    // Edge ends closer than this on both axes are one point.
    double dst = 1;
    // Loaded edges also become test lines (physics debug drawing of the network).
    bool debugLines = false;
    // Where the generator writes; it writes nowhere without one.
    std::filesystem::path outputFolder;
    // Where networks are looked up; empty means the loader's default roots.
    std::vector<std::filesystem::path> dataRoots;

    // From the start-up settings (CREATE_GPS, CREATE_GPS_OFFSET, CREATE_GPS_DST, DEBUG_PHYSICS
    // and DEBUG_PATHING_LINE); the generator writes to the working directory.
    static GpsSettings fromStartup();
};

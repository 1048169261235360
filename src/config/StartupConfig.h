#pragma once

// Start-up settings: set once by the entry before anything else runs and read by every
// module. Only the values that modules already read live here; the entry adds the rest.
class StartupConfig {
public:
    // Debug level. At 2 or more the event bus checks its arguments and reports misses.
    int DEBUG = 1;

    static const StartupConfig& get();
    // Replaces the settings. The entry calls it once at start; tests use ScopedStartupConfig.
    static void set(const StartupConfig& config);
};

// Swaps the settings for its lifetime and puts the previous ones back. For tests.
class ScopedStartupConfig {
public:
    explicit ScopedStartupConfig(const StartupConfig& config);
    ~ScopedStartupConfig();
    ScopedStartupConfig(const ScopedStartupConfig&) = delete;
    ScopedStartupConfig& operator=(const ScopedStartupConfig&) = delete;

private:
    StartupConfig _previous;
};

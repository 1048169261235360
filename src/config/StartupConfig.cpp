#include "config/StartupConfig.h"

namespace {

StartupConfig& current()
{
    static StartupConfig config;
    return config;
}

} // namespace

const StartupConfig& StartupConfig::get() { return current(); }

void StartupConfig::set(const StartupConfig& config) { current() = config; }

ScopedStartupConfig::ScopedStartupConfig(const StartupConfig& config) : _previous(StartupConfig::get())
{
    StartupConfig::set(config);
}

ScopedStartupConfig::~ScopedStartupConfig() { StartupConfig::set(_previous); }

/*
 * Looks modules up by name in one process-wide registry and builds the missing ones. A load tries
 * the built modules first, then the preloaded factories, then the catalogue, so a preload
 * overrides a definition of the same name. Unloading clears built and preloaded entries but leaves
 * the catalogue.
 */
#include "utils/ModleUtil.h"

#include <algorithm>

ModleUtil::Registry& ModleUtil::registry()
{
    static Registry instance;
    return instance;
}

bool ModleUtil::isLoaded(std::string_view name) { return registry().loaded.contains(name); }

bool ModleUtil::isPreloaded(std::string_view name) { return registry().preloaded.contains(name); }

ModleUtil::Holder& ModleUtil::load(std::string_view name)
{
    Registry& r = registry();
    if (const auto it = r.loaded.find(name); it != r.loaded.end()) {
        return *it->second;
    }
    // If A's factory requires B and B's requires A, loading holds A and B when A is asked for
    // again.
    if (std::find(r.loading.begin(), r.loading.end(), name) != r.loading.end()) {
        engine::fail("ModleUtil: module " + std::string(name) + " needs itself while it is built");
    }
    ErasedFactory factory;
    if (const auto it = r.preloaded.find(name); it != r.preloaded.end()) {
        factory = it->second;
    } else if (const auto def = r.catalogue.find(name); def != r.catalogue.end()) {
        factory = def->second;
    } else {
        engine::fail("ModleUtil: module " + std::string(name) + " not found");
    }
    // The name must leave this list on both exits, or a later load would be refused as
    // self-dependent.
    r.loading.emplace_back(name);
    std::unique_ptr<Holder> built;
    try {
        built = factory();
    } catch (...) {
        r.loading.pop_back();
        throw;
    }
    r.loading.pop_back();
    return *r.loaded.emplace(std::string(name), std::move(built)).first->second;
}

bool ModleUtil::matchesPrefix(std::string_view name, std::string_view prefix)
{
    if (name.size() < prefix.size()) {
        return false;
    }
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (prefix[i] != '.' && prefix[i] != name[i]) {
            return false;
        }
    }
    return true;
}

void ModleUtil::unload(std::string_view prefix)
{
    Registry& r = registry();
    for (auto it = r.loaded.begin(); it != r.loaded.end();) {
        if (matchesPrefix(it->first, prefix)) {
            // Moved rather than destroyed, because require handed out references into it.
            r.forgotten.push_back(std::move(it->second));
            it = r.loaded.erase(it);
        } else {
            ++it;
        }
    }
    std::erase_if(r.preloaded, [&](const auto& entry) { return matchesPrefix(entry.first, prefix); });
}

#pragma once

#include "engine/base/ErrorBoundary.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

// Modules: lazily built singletons by name. A module is defined once with the factory that
// builds it (as shipped with the program), or registered for later (preload, which an
// unload forgets too). `require` builds it on first use and answers the same one after;
// `unload` forgets the built modules whose names begin with a prefix, so the next `require`
// builds them afresh. Instances already handed out stay valid until the process ends.
class ModleUtil {
public:
    template <typename T>
    using Factory = std::function<std::unique_ptr<T>()>;

    template <typename T>
    static void define(std::string name, Factory<T> factory)
    {
        registry().catalogue[std::move(name)] = erase(std::move(factory));
    }

    template <typename T>
    static void preload(std::string name, Factory<T> factory)
    {
        registry().preloaded[std::move(name)] = erase(std::move(factory));
    }

    // The module, built on first use. An unknown name, a module of another type or a module
    // that needs itself while it is built fails loudly.
    template <typename T>
    static T& require(std::string_view name)
    {
        Holder& holder = load(name);
        auto* typed = dynamic_cast<TypedHolder<T>*>(&holder);
        if (typed == nullptr) {
            engine::fail("ModleUtil: module " + std::string(name) + " is not of the type asked for");
        }
        return *typed->value;
    }

    static bool isLoaded(std::string_view name);
    static bool isPreloaded(std::string_view name);

    // The prefix is matched at the start of each name as a pattern in which "." stands for
    // any character; every other character stands for itself.
    static void unload(std::string_view prefix);
    static bool matchesPrefix(std::string_view name, std::string_view prefix);

private:
    struct Holder {
        virtual ~Holder() = default;
    };
    template <typename T>
    struct TypedHolder final : Holder {
        explicit TypedHolder(std::unique_ptr<T> v) : value(std::move(v)) {}
        std::unique_ptr<T> value;
    };
    using ErasedFactory = std::function<std::unique_ptr<Holder>()>;

    struct Registry {
        std::map<std::string, ErasedFactory, std::less<>> catalogue;
        std::map<std::string, ErasedFactory, std::less<>> preloaded;
        std::map<std::string, std::unique_ptr<Holder>, std::less<>> loaded;
        std::vector<std::string> loading;
        // Forgotten modules: no longer found, kept so references to them stay valid.
        std::vector<std::unique_ptr<Holder>> forgotten;
    };

    template <typename T>
    static ErasedFactory erase(Factory<T> factory)
    {
        return [factory = std::move(factory)]() -> std::unique_ptr<Holder> {
            std::unique_ptr<T> value = factory();
            if (!value) {
                engine::fail("ModleUtil: a module factory built nothing");
            }
            return std::make_unique<TypedHolder<T>>(std::move(value));
        };
    }

    static Registry& registry();
    static Holder& load(std::string_view name);
};

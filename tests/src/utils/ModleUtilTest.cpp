/*
 * Checks a process-wide registry of modules that are built by a factory on first require and then
 * shared. Defining a module only stores its factory, a preloaded factory takes precedence over a
 * defined one, and unloading by prefix makes the next require build again.
 */
#include "utils/ModleUtil.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The number tells which factory run made the module, so a rebuild can be told from a cached
// answer.
struct Module {
    explicit Module(int b) : build(b) {}
    int build;
};

// Each test uses its own names: the registry is process-wide.
class ModleUtilTest : public ::testing::Test {
protected:
    void define(const std::string& name)
    {
        // The factory refers to this fixture and stays in the registry after the test, so its name
        // must not be required by another test.
        ModleUtil::define<Module>(name, [this] { return std::make_unique<Module>(++builds); });
    }
    int builds = 0;
};

TEST_F(ModleUtilTest, RequireBuildsOnceAndAnswersTheSameModule)
{
    define("t1.app.Define");
    EXPECT_FALSE(ModleUtil::isLoaded("t1.app.Define"));
    Module& first = ModleUtil::require<Module>("t1.app.Define");
    Module& again = ModleUtil::require<Module>("t1.app.Define");
    EXPECT_EQ(&first, &again);
    EXPECT_EQ(builds, 1);
    EXPECT_TRUE(ModleUtil::isLoaded("t1.app.Define"));
}

TEST_F(ModleUtilTest, UnloadForgetsEveryModuleBeginningWithThePrefix)
{
    define("t2.app.Define.DEFINE");
    define("t2.app.Define.Language");
    define("t2.app.NetMgr");
    Module& defineBefore = ModleUtil::require<Module>("t2.app.Define.DEFINE");
    ModleUtil::require<Module>("t2.app.Define.Language");
    ModleUtil::require<Module>("t2.app.NetMgr");
    // Only a preload, with no definition behind it; the factory has not been required yet.
    ModleUtil::preload<Module>("t2.app.Define.Extra", [] { return std::make_unique<Module>(100); });

    ModleUtil::unload("t2.app.Define");
    EXPECT_FALSE(ModleUtil::isLoaded("t2.app.Define.DEFINE"));
    EXPECT_FALSE(ModleUtil::isLoaded("t2.app.Define.Language"));
    EXPECT_FALSE(ModleUtil::isPreloaded("t2.app.Define.Extra"));
    EXPECT_TRUE(ModleUtil::isLoaded("t2.app.NetMgr"));
    // The one handed out before stays valid; the next require builds afresh.
    EXPECT_EQ(defineBefore.build, 1);
    // Three builds came before: DEFINE, Language and NetMgr. The rebuild is therefore number 4.
    EXPECT_EQ(ModleUtil::require<Module>("t2.app.Define.DEFINE").build, 4);
    // Unloading dropped the preload, and no defined factory is left to fall back on.
    EXPECT_THROW(ModleUtil::require<Module>("t2.app.Define.Extra"), engine::ScriptError);
}

TEST_F(ModleUtilTest, ADotInThePrefixStandsForAnyCharacter)
{
    EXPECT_TRUE(ModleUtil::matchesPrefix("app.Define", "app.Define"));
    EXPECT_TRUE(ModleUtil::matchesPrefix("appXDefine.DEFINE", "app.Define"));
    EXPECT_FALSE(ModleUtil::matchesPrefix("app.Defin", "app.Define"));
    // The match is anchored at the start, so a prefix found later in the name does not count.
    EXPECT_FALSE(ModleUtil::matchesPrefix("x.app.Define", "app.Define"));
}

TEST_F(ModleUtilTest, APreloadedModuleIsTakenBeforeTheDefinedOne)
{
    define("t3.mod");
    ModleUtil::preload<Module>("t3.mod", [] { return std::make_unique<Module>(42); });
    EXPECT_EQ(ModleUtil::require<Module>("t3.mod").build, 42);
    ModleUtil::unload("t3.mod");
    // The defined factory had not run while the preload answered, so its counter gives 1 here.
    EXPECT_EQ(ModleUtil::require<Module>("t3.mod").build, 1);
}

TEST_F(ModleUtilTest, MisuseFailsLoudly)
{
    EXPECT_THROW(ModleUtil::require<Module>("t4.unknown"), engine::ScriptError);
    define("t4.mod");
    // The name is known but holds a Module; asking for it as another type throws instead of
    // returning a wrongly typed reference.
    EXPECT_THROW(ModleUtil::require<std::string>("t4.mod"), engine::ScriptError);
    ModleUtil::define<Module>("t4.self", [] {
        // The module asks for itself while it is still being built, which must end in an error
        // rather than endless recursion.
        ModleUtil::require<Module>("t4.self");
        return std::make_unique<Module>(0);
    });
    EXPECT_THROW(ModleUtil::require<Module>("t4.self"), engine::ScriptError);
    // A failed build leaves no loaded entry behind.
    EXPECT_FALSE(ModleUtil::isLoaded("t4.self"));
    ModleUtil::define<Module>("t4.empty", [] { return std::unique_ptr<Module>(); });
    EXPECT_THROW(ModleUtil::require<Module>("t4.empty"), engine::ScriptError);
}

} // namespace

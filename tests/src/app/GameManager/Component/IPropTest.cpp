/*
 * Checks that IProp reads zero for what was never set, and takes values by text, by id or by name,
 * logging the text and ids it refuses.
 */
#include "app/GameManager/Component/IProp.h"

#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(IProp, UnsetPropertiesReadZero)
{
    IProp prop;
    EXPECT_EQ(prop.getHP(), 0);
    EXPECT_EQ(prop.getSpd_p(), 0);
    EXPECT_EQ(prop.getPropValue("nothing"), 0);
}

TEST(IProp, StoresNameValueTextOnlyWhenItSplitsIntoTwo)
{
    engine::LogCapture log;
    IProp prop;
    prop.setPropValue("hp|1200");
    prop.setPropValue("def|-3.5");
    EXPECT_EQ(prop.getHP(), 1200);
    EXPECT_EQ(prop.getDef(), -3.5);
    // Refused for a missing separator, one part too many, a missing name or value, or a value that
    // is not a number to its last character. One log line each, and hp keeps its 1200.
    for (const char* bad : {"hp", "hp|1|2", "|5", "hp|", "hp|abc", "hp|12x", ""}) {
        prop.setPropValue(bad);
    }
    EXPECT_EQ(prop.getHP(), 1200);
    EXPECT_EQ(log.count("IProp:setPropValue: not a name and a value"), 7u);
}

TEST(IProp, StoresByOneBasedIdAndByName)
{
    engine::LogCapture log;
    IProp prop;
    prop.setPropValueByID(1, 10);  // hp
    prop.setPropValueByID(18, 7);  // adr
    prop.setPropValueByID(23, 50); // aspd_p
    prop.setPropValueByID(30, 2);  // through_limit_fix
    // Ids run from 1 to 30, so 0 and 31 lie just outside at either end.
    prop.setPropValueByID(0, 99);
    prop.setPropValueByID(31, 99);
    EXPECT_EQ(prop.getHP(), 10);
    EXPECT_EQ(prop.getAdr(), 7);
    EXPECT_EQ(prop.getAspd_p(), 50);
    EXPECT_EQ(prop.getPropValue("through_limit_fix"), 2);
    EXPECT_EQ(log.count("IProp:setPropValueByID: no property with id"), 2u);

    prop.setPropValueByName("cri", 500);
    prop.setPropValueByName("spd", 300);
    EXPECT_EQ(prop.getCri(), 500);
    EXPECT_EQ(prop.getSpeed(), 300);
}

} // namespace

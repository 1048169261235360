/*
 * Exercises ConfigMgr from lookups and typed access to overwrites and the choice of data folders.
 * Lookup tests share one constant store over the shipped data, while tests that write or watch
 * loading build their own, so no overwrite reaches another test. Loading happens in the
 * constructor, which fixes the order in the file-based tests: write the files, open the log
 * capture, then construct the store. Expected log texts are part of the contract and are compared
 * literally.
 */
#include "app/ConfigMgr/ConfigMgr.h"

#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "support/TempDir.h"

namespace {

using nlohmann::json;

// Built on the first call and then kept for the whole run, which avoids loading the shipped tables
// for each test. The const reference keeps tests from writing to it; a test that needs
// setServerProp must create its own ConfigMgr.
const ConfigMgr& shippedStore()
{
    static const ConfigMgr store;
    return store;
}

void writeFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before a store reads it. An existing file is truncated, which lets a test
    // replace a file that SetUp wrote.
    std::ofstream(path) << text;
}

// Takes records of every level, not just errors, so comparing the result with an expected list
// also shows that nothing else was logged.
std::vector<std::string> lines(const engine::LogCapture& capture)
{
    std::vector<std::string> out;
    for (const engine::LogRecord& record : capture.records()) {
        out.push_back(record.text);
    }
    return out;
}

// One row per lookup. An empty subColumn asks for the cell itself, and the server flag picks which
// half is queried and therefore which prefix the log line carries.
struct LookupCase {
    const char* label;
    bool server;
    const char* table;
    std::int64_t id;
    const char* column;
    const char* subColumn;
    json expected;        // null: nothing is found
    const char* logLine;  // the one error line, or "" for none
};

TEST(ConfigMgrTest, LookupsGiveTheCellOrNothingWithTheirLogLines)
{
    // Fetched before any capture opens, so messages from the first load cannot end up in the lines
    // of a case.
    const ConfigMgr& store = shippedStore();
    const LookupCase cases[] = {
        {"cell of the client half", false, "stage", 102, "icon", "", "mission3", ""},
        {"cell of the server half", true, "stage", 101, "start_battle", "", 10101, ""},
        {"sub-column of a record", false, "talk", 101, "talk", "delay", 1500, ""},
        {"table only the server half has", false, "reward_ran", 3000, "drop_type", "", nullptr,
         "ClientDataConfig:getProperty not has table named reward_ran"},
        {"table only the client half has", true, "sound_general", 1, "res", "", nullptr,
         "ServerDataConfig:getProperty not has table named sound_general"},
        {"missing client row", false, "stage", 999, "icon", "", nullptr,
         "ClientDataConfig:getProperty table named stage has not id:[999]"},
        {"missing server row", true, "stage_battle", 10106, "next_battle", "", nullptr,
         "ServerDataConfig:getProperty table named stage_battle has not id:[10106]"},
        {"missing column, silently", false, "stage", 101, "next_stage", "", nullptr, ""},
        {"sub-column of a missing column", false, "stage", 101, "next_stage", "x", nullptr,
         "ClientDataConfig:getProperty table named stage[101] has not prop named next_stage"},
        {"sub-column of a missing server column", true, "talk", 101, "talk", "text", nullptr,
         "ServerDataConfig:getProperty table named talk[101] has not prop named talk"},
        {"missing sub-column, silently", false, "talk", 101, "talk", "voice", nullptr, ""},
        {"sub-column asked of a plain cell", false, "stage", 101, "icon", "x", nullptr, ""},
        {"a sub-column is not a column", false, "talk", 101, "text", "", nullptr, ""},
    };
    for (const LookupCase& c : cases) {
        // A new capture for each case keeps the lines of earlier lookups out of the comparison.
        engine::LogCapture capture;
        const json* cell = c.server ? store.getServerProp(c.table, c.id, c.column, c.subColumn)
                                    : store.getClientProp(c.table, c.id, c.column, c.subColumn);
        if (c.expected.is_null()) {
            EXPECT_EQ(cell, nullptr) << c.label;
        } else {
            ASSERT_NE(cell, nullptr) << c.label;
            EXPECT_EQ(*cell, c.expected) << c.label;
        }
        std::vector<std::string> expectedLines;
        // The error count checks the level of the line, the comparison further down its text. With
        // an empty logLine the expected list stays empty, so a silent miss must log nothing at
        // all. A missing column is silent when asked for directly, but is an error when a
        // sub-column of it is requested.
        if (*c.logLine) {
            expectedLines.emplace_back(c.logLine);
            EXPECT_EQ(capture.errors().size(), 1u) << c.label;
        }
        EXPECT_EQ(lines(capture), expectedLines) << c.label;
    }
}

TEST(ConfigMgrTest, LookupsHandOutTheStoredCells)
{
    const ConfigMgr& store = shippedStore();
    const json* first = store.getClientProp("stage", 101, "map_pool");
    ASSERT_NE(first, nullptr);
    // These compare addresses, not values. A lookup that returned a fresh copy would hold an equal
    // value and still fail here.
    EXPECT_EQ(first, store.getClientProp("stage", 101, "map_pool"));
    EXPECT_EQ(first, &store.getClientTable("stage")->at(101)["map_pool"]);
}

TEST(ConfigMgrTest, TypedReadsConvertNumbersAndTexts)
{
    const ConfigMgr& store = shippedStore();
    EXPECT_EQ(store.getClientInt("init", 17, "value"), 3000); // "3000" as text
    EXPECT_EQ(store.getClientInt("init", 13, "value"), std::nullopt); // "1001,1002"
    EXPECT_EQ(store.getClientString("stage", 101, "start_battle"), "10101");
    EXPECT_EQ(store.getClientString("sound_general", 18, "res"), "share_Settlement");
    EXPECT_EQ(store.getServerInt("stage", 101, "map_pool"), std::nullopt);
    json text = "-12";
    json partial = "12a";
    EXPECT_EQ(ConfigMgr::toInt(&text), -12);
    // The whole text has to be a number: "12a" is refused and not read as 12. A null pointer is
    // accepted as well, so the result of a failed lookup can be passed straight in.
    EXPECT_EQ(ConfigMgr::toInt(&partial), std::nullopt);
    EXPECT_EQ(ConfigMgr::toInt(nullptr), std::nullopt);
}

TEST(ConfigMgrTest, OverwritesReachTheServerHalfOnly)
{
    // A store of its own, because the writes below change its server half.
    ConfigMgr store;
    engine::LogCapture capture;
    store.setServerProp("stage", 102, "start_battle", {}, 10203);
    EXPECT_EQ(*store.getServerProp("stage", 102, "start_battle"), 10203);
    // The same cell exists in both halves. After the write the server holds 10203 and the client
    // still holds 10201.
    EXPECT_EQ(*store.getClientProp("stage", 102, "start_battle"), 10201);

    // Rows, tables and columns that nothing shipped has.
    store.setServerProp("stage", 777, "start_battle", {}, 10102);
    EXPECT_EQ(*store.getServerProp("stage", 777, "start_battle"), 10102);
    store.setServerProp("stage_wave", 2010102, "unit_group_R", {}, json::array({120, 0}));
    EXPECT_EQ(*store.getServerProp("stage_wave", 2010102, "unit_group_R"), json::array({120, 0}));
    // Neither the row nor the record needs to exist: writing the sub-column "count" creates both.
    // The write of "limit" further down depends on this one having run.
    store.setServerProp("stars_require", 5, "record", "count", 7);
    EXPECT_EQ(*store.getServerProp("stars_require", 5, "record", "count"), 7);

    // A whole value replaces what the cell held; a sub-column joins an existing record.
    store.setServerProp("stars_require", 100, "argument", {}, json::array({1, 2}));
    EXPECT_EQ(*store.getServerProp("stars_require", 100, "argument"), json::array({1, 2}));
    store.setServerProp("stars_require", 5, "record", "limit", 2);
    // Adding "limit" to the record must leave the earlier "count" of 7 alone.
    EXPECT_EQ(*store.getServerProp("stars_require", 5, "record", "count"), 7);
    // Has to come before the refused write below, which logs an error into the same capture.
    EXPECT_TRUE(capture.errors().empty());

    // A plain value is not turned into a record behind the caller's back.
    store.setServerProp("stage", 101, "cost_enegy", "x", 1);
    // The refused write leaves the old 5 in place, and the caller learns of it through the log
    // only.
    EXPECT_EQ(*store.getServerProp("stage", 101, "cost_enegy"), 5);
    EXPECT_TRUE(capture.contains("ServerDataConfig:setProperty table named stage[101] prop cost_enegy is not a record"));
    // Row 777 was created above in the server half, and the client half must not have gained it.
    EXPECT_EQ(store.getClientProp("stage", 777, "start_battle"), nullptr);
}

TEST(ConfigMgrTest, TypedWritesFollowTheRules)
{
    ConfigMgr store;
    // The caller gives no type here; the rule of the column decides. "7" becomes the number 7 for
    // an int column, and 12 becomes the text "12" for a string column.
    store.setServerProp1("stage", 101, "cost_enegy", "7");
    EXPECT_EQ(*store.getServerProp("stage", 101, "cost_enegy"), 7);
    store.setServerProp1("stage", 101, "bgm", 12);
    EXPECT_EQ(*store.getServerProp("stage", 101, "bgm"), "12");
    // The rule marks "text" as a [SEED] column of group "talk", so the value lands inside the
    // record cell "talk" and is read back from there with a sub-column.
    store.setServerProp1("talk", 101, "text", "hello");
    EXPECT_EQ(*store.getServerProp("talk", 101, "talk", "text"), "hello");
    store.setServerProp1("stage_battle", 10101, "battle", 9); // "[NO]": not placed
    EXPECT_EQ(*store.getServerProp("stage_battle", 10101, "battle"), 1);
    store.setServerProp1("stage", 101, "unit_group_R", 3); // no rule entry
    EXPECT_EQ(store.getServerProp("stage", 101, "unit_group_R"), nullptr);
    // Opened only now, so the single error counted below must come from the conversion of "many"
    // and not from the two ignored writes above.
    engine::LogCapture capture;
    store.setServerProp1("stage", 101, "cost_enegy", "many");
    // Still the 7 from the start of the test: a value that cannot be converted leaves the cell as
    // it was.
    EXPECT_EQ(*store.getServerProp("stage", 101, "cost_enegy"), 7);
    EXPECT_EQ(capture.errors().size(), 1u);
}

TEST(ConfigMgrTest, KeepsTheSelectedServerEntry)
{
    ConfigMgr store;
    // Null until the first setAddrInfo, so callers have to check before reading it. A later call
    // replaces the whole entry.
    EXPECT_EQ(store.getAddrInfo(), nullptr);
    store.setAddrInfo({"local server", "127.0.0.1", 1100, "http://127.0.0.1:8080/Client/version",
                       "http://127.0.0.1:8080/Weixin/login", "http://127.0.0.1:8080/Static/upload/Admin/image"});
    ASSERT_NE(store.getAddrInfo(), nullptr);
    EXPECT_EQ(store.getAddrInfo()->ipAddr, "127.0.0.1");
    EXPECT_EQ(store.getAddrInfo()->port, 1100);
    store.setAddrInfo({"other", "127.0.0.1", 2005, "", "", ""});
    EXPECT_EQ(store.getAddrInfo()->name, "other");
}

// Writes a minimal shipped folder with files for the tables stage and init only. The server half
// of init repeats id 1 on purpose, and other tables have no file, so each store built on this
// folder logs several errors. The tests therefore look for particular messages or fragments and do
// not compare the full log.
class ConfigMgrFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string stageRule = R"([
            {"name": "id", "Control": "[KEY]", "Group": "refId", "Type": "int"},
            {"name": "icon", "Control": "[NODE]", "Group": "stage", "Type": "string"},
            {"name": "cost_enegy", "Control": "[NODE]", "Group": "stage", "Type": "int"}])";
        writeFile(shipped() / "rule/stage.json", stageRule);
        writeFile(shipped() / "client/stage.json", R"([{"id": 101, "icon": "shipped"}])");
        writeFile(shipped() / "server/stage.json", R"([{"id": 101, "cost_enegy": 5}])");
        writeFile(shipped() / "rule/init.json", R"([{"name": "id", "Control": "[KEY]", "Group": "refId", "Type": "int"}])");
        writeFile(shipped() / "client/init.json", R"([{"id": 1}])");
        writeFile(shipped() / "server/init.json", R"([{"id": 1}, {"id": 1}])");
    }

    std::filesystem::path shipped() const { return _dir.path() / "shipped"; }
    // SetUp creates nothing here; a test that wants downloaded files writes them itself.
    std::filesystem::path downloaded() const { return _dir.path() / "downloaded"; }

    // GoogleTest constructs a new fixture object for each test, so files written by one test go
    // through a TempDir of its own.
    testing_support::TempDir _dir;
};

TEST_F(ConfigMgrFilesTest, ABadFileIsReportedOnceAndTheRestStillLoads)
{
    // Must be open before the store is constructed, as the messages under test are logged while
    // loading.
    engine::LogCapture capture;
    ConfigMgr store({shipped()});
    // The server half of init repeats an id: refused, reported once with file and table.
    std::string initFile = (shipped() / "server/init.json").string();
    EXPECT_TRUE(capture.contains("ConfigMgr:load server table init from " + initFile +
                                 ": row 2 (id 1): the id appears twice"));
    // The fragment occurs in the refusal above. A second hit would mean the same half was reported
    // twice.
    EXPECT_EQ(capture.count("server table init"), 1u);
    // The halves stand or fall separately: the server half of init is gone as a whole, including
    // its first valid row, while the client half loads.
    EXPECT_EQ(store.getServerTable("init"), nullptr);
    EXPECT_NE(store.getClientTable("init"), nullptr);
    EXPECT_EQ(*store.getClientProp("stage", 101, "icon"), "shipped");
    EXPECT_EQ(*store.getServerProp("stage", 101, "cost_enegy"), 5);
    // A table without any file: one line per half, naming the file.
    EXPECT_TRUE(capture.contains("ConfigMgr:load client table talk: no file client/talk.json"));
    EXPECT_EQ(capture.count("table talk:"), 3u); // the rule and both halves
    EXPECT_TRUE(capture.contains("ConfigMgr:load rule of table talk: no file rule/talk.json"));
    EXPECT_EQ(store.getClientTable("talk"), nullptr);
}

TEST_F(ConfigMgrFilesTest, TheDownloadedConfigurationComesFirstAndIsChecked)
{
    writeFile(downloaded() / "client/stage.json", R"([{"id": 101, "icon": "downloaded"}])");
    writeFile(downloaded() / "server/stage.json", R"([{"id": 101, "cost_enegy": "5"}])"); // text in an int column
    writeFile(downloaded() / "client/init.json", "[{\"id\": 1},");                          // cut short
    engine::LogCapture capture;
    // The order of the list is the order of preference, applied file by file and not folder by
    // folder. The downloaded folder has no rule files, so its tables are checked against the
    // shipped rules: "5" is text in an int column, that file is refused, and the shipped 5 is
    // used.
    ConfigMgr store({downloaded(), shipped()});
    EXPECT_EQ(*store.getClientProp("stage", 101, "icon"), "downloaded");
    // Refused downloads fall back to the shipped files.
    EXPECT_EQ(*store.getServerProp("stage", 101, "cost_enegy"), 5);
    EXPECT_NE(store.getClientTable("init"), nullptr);
    std::string stageFile = (downloaded() / "server/stage.json").string();
    EXPECT_TRUE(capture.contains("ConfigMgr:load server table stage from " + stageFile +
                                 ": row 1 (id 101) column 'cost_enegy': expected int"));
    EXPECT_TRUE(capture.contains("ConfigMgr:load client table init from " +
                                 (downloaded() / "client/init.json").string() + ": not valid JSON"));
    // Only the refused server file may match. The accepted client file logs nothing, and the
    // trailing space limits the count to messages that go on after the table name.
    EXPECT_EQ(capture.count("table stage "), 1u);
}

TEST_F(ConfigMgrFilesTest, ABadRuleIsReportedAndItsTablesAreCheckedForShapeOnly)
{
    // Replaces the rule from SetUp with an entry that has a name but no Control.
    writeFile(shipped() / "rule/stage.json", R"([{"name": "icon"}])");
    engine::LogCapture capture;
    ConfigMgr store({shipped()});
    EXPECT_TRUE(capture.contains("ConfigMgr:load rule of table stage from " + (shipped() / "rule/stage.json").string() +
                                 ": entry 1: 'Control' must be a string"));
    // A refused rule is absent, not partly loaded, yet the table itself is still available below.
    EXPECT_EQ(store.getRuleDataConfig().getRule("stage"), nullptr);
    EXPECT_EQ(*store.getClientProp("stage", 101, "icon"), "shipped");
}

TEST(ConfigMgrRootsTest, AnUpdateFolderIsSearchedOnlyWhenPresent)
{
    testing_support::TempDir dir;
    // Whether the folder exists decides the result, not what it contains. An absent one is left
    // out, while the empty temporary folder is listed ahead of the shipped root and so would be
    // searched first.
    EXPECT_EQ(ConfigMgr::dataRootsWithUpdate(dir.path() / "absent"),
              std::vector<std::filesystem::path>{ConfigMgr::shippedDataRoot()});
    EXPECT_EQ(ConfigMgr::dataRootsWithUpdate(dir.path()),
              (std::vector<std::filesystem::path>{dir.path(), ConfigMgr::shippedDataRoot()}));
    EXPECT_EQ(ConfigMgr().getDataRoots(), std::vector<std::filesystem::path>{ConfigMgr::shippedDataRoot()});
}

} // namespace

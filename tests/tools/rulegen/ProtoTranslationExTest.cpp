/*
 * Feeds small header texts to the translator and compares the rules it builds, one for each
 * struct, with the expected rule text. Most tests go through translate(), which demands success,
 * and then look a record up by name; the failure tests call the translator directly and count the
 * errors logged. A rule text is a run of "type,count,key, " groups, with the trailing separator
 * kept and a count of 0 for a variable part. The later tests cover the JSON form of a module, the
 * batch run over files in a temporary folder, and the table of named lengths.
 */
#include "app/NetMgr/protoUtil/autoTools/ProtoTranslationEx.h"

#include "app/NetMgr/protoUtil/autoTools/toolsDefine.h"
#include "app/NetMgr/shareDefine.h"
#include "engine/base/Log.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <array>
#include <fstream>
#include <sstream>

namespace {

// A failed translation is recorded with its header text, but the test goes on with an empty list,
// so the checks that follow must cope with absent records.
std::vector<ProtoRule> translate(std::string_view header) {
    ProtoTranslationEx translator;
    auto rules = translator.checkBuf(header);
    EXPECT_TRUE(rules.has_value()) << header;
    return rules.value_or(std::vector<ProtoRule>{});
}

// The pointer leads into the caller's vector and is good only while that vector lives unchanged.
// Null means that no rule has the name.
const ProtoRule* find(const std::vector<ProtoRule>& rules, std::string_view name) {
    for (const ProtoRule& rule : rules) {
        if (rule.name == name) {
            return &rule;
        }
    }
    return nullptr;
}

// Gives a marker text for an absent record, so the caller's comparison fails readably instead of
// following a null pointer.
std::string protoOf(const std::vector<ProtoRule>& rules, std::string_view name) {
    const ProtoRule* rule = find(rules, name);
    EXPECT_NE(rule, nullptr) << name;
    return rule ? rule->proto : std::string("<missing>");
}

// Binary mode keeps the bytes as given, without newline translation, so what readFile() returns
// can be compared exactly.
void writeFile(const std::filesystem::path& path, std::string_view text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

TEST(ProtoTranslationEx, BaseFieldsComeFirstAndOnlyOnce) {
    const auto rules = translate(R"(
struct Root { __UCHAR(a); };
struct Middle : public Root { __USHORT(b); };
struct Leaf : public Middle { __SLONG(c); };
struct Outside : public NotDeclared { __SLONG(d); };
struct Early : public Late { __SLONG(e); };
struct Late { __SLONG(f); };
)");
    // Base fields are laid before the record's own. Leaf takes them from Middle, whose rule
    // already holds those of Root, so "a" appears once and not twice.
    EXPECT_EQ(protoOf(rules, "Middle"), "uchar,1,a, ushort,1,b, ");
    EXPECT_EQ(protoOf(rules, "Leaf"), "uchar,1,a, ushort,1,b, slong,1,c, ");
    ASSERT_NE(find(rules, "Leaf"), nullptr);
    EXPECT_EQ(find(rules, "Leaf")->baseClass, "Middle");
    EXPECT_EQ(find(rules, "Root")->baseClass, "");
    // A base the header does not declare before contributes nothing but still stands.
    EXPECT_EQ(protoOf(rules, "Outside"), "slong,1,d, ");
    EXPECT_EQ(find(rules, "Outside")->baseClass, "NotDeclared");
    // Late is declared in the same header but after Early, so its field "f" is not taken over:
    // bases are resolved in declaration order.
    EXPECT_EQ(protoOf(rules, "Early"), "slong,1,e, ");
}

TEST(ProtoTranslationEx, VariablePartsAreNumberedPerRecord) {
    const auto rules = translate(R"(
struct Two {
    __USHORT(nCountA);
    __USHORT(sLen);
    __STRUCT_MULTBUFFB_ADD(nCountA, ItemA);
    __STRUCT_MULTBUFFB_ADDTYPE(sLen, stchar);
};
struct One {
    __USHORT(nCount);
    __STRUCT_MULTBUFFB_ADD(nCount, ItemB);
};
struct Derived : public One {
    __USHORT(nMore);
    __STRUCT_MULTBUFFB_ADD(nMore, ItemC);
};
)");
    // Each variable part gets the next dataN key whatever its macro, and its count field stays an
    // ordinary entry. Keys come out in lower case while record names such as ItemA keep theirs.
    EXPECT_EQ(protoOf(rules, "Two"), "ushort,1,ncounta, ushort,1,slen, ItemA,0,data1, stchar,0,data2, ");
    EXPECT_EQ(protoOf(rules, "One"), "ushort,1,ncount, ItemB,0,data1, ");
    // The counter runs over the whole record, base fields included.
    EXPECT_EQ(protoOf(rules, "Derived"), "ushort,1,ncount, ItemB,0,data1, ushort,1,nmore, ItemC,0,data2, ");
}

TEST(ProtoTranslationEx, EntryFormsByMacroAndArgumentCount) {
    struct Case {
        const char* field;
        const char* proto;
    };
    // The count is 1 for a single field, the number or named length for an array, and 0 for a
    // variable buffer. DES_LEN becomes 128, while an unknown name and the half-numeric "3x" both
    // give 0 without failing the translation. For __STRUCTBUFF the second argument is the key, and
    // the size arguments after it do not reach the text.
    const std::array cases = {
        Case{"__UCHAR(btType)", "uchar,1,bttype, "},
        Case{"__SCHAR(x)", "uchar,1,x, "},
        Case{"__SBOOLEAN(bOK)", "slong,1,bok, "},
        Case{"__UINT32(nID)", "uint,1,nid, "},
        Case{"__SINT64(nActorDBID)", "sint64,1,nactordbid, "},
        Case{"__UINT64S(nList, 3)", "uint64,3,nlist, "},
        Case{"__STCHARS(szDes, DES_LEN)", "stchar,128,szdes, "},
        Case{"__STCHARS(szKey, 32)", "stchar,32,szkey, "},
        Case{"__STCHARS(szOdd, NO_SUCH_LENGTH)", "stchar,0,szodd, "},
        Case{"__STCHARS(szHalf, 3x)", "stchar,0,szhalf, "},
        Case{"__STCHARS(szNotice, MAX_CHARLEN)", "stchar,204,sznotice, "},
        Case{"__STRUCT(sGunInfo, nGunInfo)", "sGunInfo,1,nguninfo, "},
        Case{"__STRUCTS(sHeroInfo, nHeros, HERO_MAX_HERO_COUNT)", "sHeroInfo,32,nheros, "},
        Case{"__STRUCTBUFF(Variable, sVariable, uItemCount, uItemSize)", "Variable,0,svariable, "},
        Case{"__STRUCTBUFF(Item, list, a, b, c)", "Item,0,list, "},
    };
    for (const Case& c : cases) {
        // Each field stands alone in a record of its own, so a failing row cannot disturb the next
        // one.
        const std::string header = std::string("struct R { ") + c.field + "; };";
        EXPECT_EQ(protoOf(translate(header), "R"), c.proto) << c.field;
    }
}

// The parsed entries carry the same three parts as the text, in the same order; here the text
// would be "uchar,1,bta, Rec,4,nlist, ".
TEST(ProtoTranslationEx, EntriesMatchTheRuleText) {
    const auto rules = translate("struct R { __UCHAR(btA); __STRUCTS(Rec, nList, 4); };");
    ASSERT_EQ(rules.size(), 1u);
    ASSERT_EQ(rules[0].entries.size(), 2u);
    EXPECT_EQ(rules[0].entries[0].type, "uchar");
    EXPECT_EQ(rules[0].entries[0].count, 1u);
    EXPECT_EQ(rules[0].entries[0].key, "bta");
    EXPECT_EQ(rules[0].entries[1].type, "Rec");
    EXPECT_EQ(rules[0].entries[1].count, 4u);
    EXPECT_EQ(rules[0].entries[1].key, "nlist");
}

TEST(ProtoTranslationEx, CommentsAndNonFieldsAreDropped) {
    // The raw text mixes things to skip with two real fields: a commented record, a template line,
    // an unknown macro, a plain member and a field outside any record. The single slash after
    // __SLONG(c) also ends its line, so afterSlash must not show up.
    const auto rules = translate(R"(
// struct Hidden { __UCHAR(h); };
template <typename T, int N>
struct R : public Base     // the base
{
    __UCHAR(a);            // __UCHAR(commented);
    // __USHORT(wholeLine);
    __NOT_A_FIELD(b);
    int plain;
    __SLONG(c);/__SLONG(afterSlash);
};
__UCHAR(outsideAnyRecord);
)");
    // One rule proves that the commented-out Hidden and the stray field at the end made no record.
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_EQ(protoOf(rules, "R"), "uchar,1,a, slong,1,c, ");
    EXPECT_EQ(find(rules, "R")->baseClass, "Base");
}

TEST(ProtoTranslationEx, NestedRecordsAreBuiltOnTheirOwn) {
    const auto rules = translate("struct Outer { __UCHAR(a); struct Inner { __USHORT(b); }; __SLONG(c); };");
    // The field "c" comes after the inner record has closed, so it shows that the translator
    // returns to Outer instead of adding to Inner.
    EXPECT_EQ(protoOf(rules, "Inner"), "ushort,1,b, ");
    EXPECT_EQ(protoOf(rules, "Outer"), "uchar,1,a, slong,1,c, ");
}

TEST(ProtoTranslationEx, UnmatchedClosersFailWithTheirText) {
    struct Case {
        const char* header;
        const char* error;
    };
    // The message names the opener that the offending closer asks for, not the bracket that is
    // open. In the last row the "(" is still open when "}" arrives, and the text ends in "{".
    const std::array cases = {
        Case{"struct R { __UCHAR(a)); };", "Faile in checkBuf ("},
        Case{"struct R { __UCHAR(a); > };", "Faile in checkBuf <"},
        Case{"struct R { __UCHAR(a); }; };", "Faile in checkBuf {"},
        Case{"struct R { __UCHAR(a; };", "Faile in checkBuf {"},
    };
    for (const Case& c : cases) {
        // A fresh capture for each row keeps the count at one error; a shared one would add up the
        // errors of earlier rows.
        engine::LogCapture capture;
        ProtoTranslationEx translator;
        EXPECT_FALSE(translator.checkBuf(c.header).has_value()) << c.header;
        ASSERT_EQ(capture.errors().size(), 1u) << c.header;
        EXPECT_EQ(capture.errors()[0], c.error) << c.header;
    }
}

TEST(ProtoTranslationEx, MalformedFieldsAndOpenRecordsFail) {
    // Three fields with too few arguments and one record that is never closed. Only the failure
    // and the single error are fixed here, not the wording.
    const std::array headers = {
        "struct R { __UCHAR(); };",
        "struct R { __STRUCT(OnlyType); };",
        "struct R { __STRUCT_MULTBUFFB_ADD(nCount); };",
        "struct R { __UCHAR(a);",
    };
    for (const char* header : headers) {
        engine::LogCapture capture;
        ProtoTranslationEx translator;
        EXPECT_FALSE(translator.checkBuf(header).has_value()) << header;
        EXPECT_EQ(capture.errors().size(), 1u) << header;
    }
}

TEST(ProtoTranslationEx, ModuleTextIsJsonInDeclarationOrder) {
    const auto rules = translate(R"(
struct Head : public GS_PlazaHead { };
struct Zeta : public Head { __UCHAR(a); __STRUCT_MULTBUFFB_ADD(a, Alpha); };
struct Alpha { __SLONG(nID); };
)");
    const std::string text = ProtoTranslationEx::formatModule(rules);
    // The ordered type is needed to see the order of the text: plain nlohmann::json sorts its keys
    // and would list Alpha, Head, Zeta whatever was written.
    const auto module = nlohmann::ordered_json::parse(text, nullptr, false);
    ASSERT_TRUE(module.is_object()) << text;
    std::vector<std::string> names;
    for (const auto& [name, rule] : module.items()) {
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Head", "Zeta", "Alpha"}));
    EXPECT_EQ(module["Head"]["base_class"], "GS_PlazaHead");
    EXPECT_EQ(module["Head"]["proto"], "");
    EXPECT_TRUE(module["Head"]["entries"].empty());
    // A record without a base has no base_class key at all, while Head names its base although the
    // header does not declare it.
    EXPECT_FALSE(module["Alpha"].contains("base_class"));
    EXPECT_EQ(module["Zeta"]["proto"], "uchar,1,a, Alpha,0,data1, ");
    EXPECT_EQ(module["Zeta"]["entries"][1],
              nlohmann::ordered_json::parse(R"({"@TYPE": "Alpha", "@COUNT": 0, "@KEY": "data1"})"));
    // No rules still give a valid JSON object, ending in a newline.
    EXPECT_EQ(ProtoTranslationEx::formatModule({}), "{}\n");
}

// The files are handled in the order listed, so Good is written, Bad fails and Later is never
// reached.
TEST(ProtoTranslationEx, BatchWritesModulesAndStopsAtTheFirstFailure) {
    testing_support::TempDir dir;
    const auto in = dir.path() / "data";
    const auto out = dir.path() / "proto";
    std::filesystem::create_directories(in);
    std::filesystem::create_directories(out);
    writeFile(in / "Good.h", "struct A { __UCHAR(a); };");
    writeFile(in / "Bad.h", "struct B { __UCHAR(b)); };");
    writeFile(in / "Later.h", "struct C { __UCHAR(c); };");
    // Old outputs are planted for both files: the good one must be replaced and the bad one left
    // untouched, which a writer that empties its target before translating would not manage.
    writeFile(out / "PROTO_Good.json", "old text");
    writeFile(out / "PROTO_Bad.json", "old text");
    const std::array files = {
        ProtoFile{"Good.h", "PROTO_Good"},
        ProtoFile{"Bad.h", "PROTO_Bad"},
        ProtoFile{"Later.h", "PROTO_Later"},
    };

    engine::LogCapture capture;
    ProtoTranslationEx translator;
    EXPECT_FALSE(translator.batchTranslation(files, in, out));
    EXPECT_TRUE(capture.contains("Faile in checkBuf ("));
    const auto good = nlohmann::json::parse(readFile(out / "PROTO_Good.json"), nullptr, false);
    ASSERT_TRUE(good.is_object());
    EXPECT_EQ(good["A"]["proto"], "uchar,1,a, ");
    EXPECT_EQ(readFile(out / "PROTO_Bad.json"), "old text");
    EXPECT_FALSE(std::filesystem::exists(out / "PROTO_Later.json"));
    // The failed file must leave no temporary output behind either.
    EXPECT_FALSE(std::filesystem::exists(out / "PROTO_Bad.json.tmp"));
}

TEST(ProtoTranslationEx, MissingHeaderIsReported) {
    testing_support::TempDir dir;
    engine::LogCapture capture;
    ProtoTranslationEx translator;
    EXPECT_FALSE(translator.translationProtofile(dir.path() / "out.json", dir.path() / "none.h"));
    ASSERT_EQ(capture.errors().size(), 1u);
    EXPECT_NE(capture.errors()[0].find("none.h"), std::string::npos);
    // The missing input must be noticed before an output is created.
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "out.json"));
}

// The generator's named lengths agree with the shared constants, except the two pairs the
// protocol leaves open (and OPENBROADWORLDMSG, which is no length).
TEST(ProtoTranslationEx, NamedLengthsMatchTheSharedConstants) {
    struct Case {
        const char* name;
        int value;
    };
    // Each row sets the name as text beside the constant itself, so a change to the shared value
    // without the same change in the generator's table fails here.
    const std::array shared = {
        Case{"NAME_LEN_DB_32", NAME_LEN_DB_32},
        Case{"DES_LEN", DES_LEN},
        Case{"MD5_LEN", MD5_LEN},
        Case{"LOGINKEY_LEN", LOGINKEY_LEN},
        Case{"ORDER_LEN", ORDER_LEN},
        Case{"MAX_RELATION", MAX_RELATION},
        Case{"MAX_AWARDCOUTN", MAX_AWARDCOUTN},
        Case{"MAX_RECEIVEAWARDCOUNT", MAX_RECEIVEAWARDCOUNT},
        Case{"AWARD_GLOD", AWARD_GLOD},
        Case{"MAX_PHONELEN", MAX_PHONELEN},
        Case{"MAX_VERIFICATION", MAX_VERIFICATION},
        Case{"AREA_LEN", AREA_LEN},
        Case{"GOODSID_GLOD", GOODSID_GLOD},
        Case{"MAX_EMALIGOODS", MAX_EMALIGOODS},
        Case{"MAX_PAYKEYLEN", MAX_PAYKEYLEN},
        Case{"MAXGAMERULECOUNT", MAXGAMERULECOUNT},
        Case{"MAXPRIVATEGAMERULECOUNT", MAXPRIVATEGAMERULECOUNT},
        Case{"MAX_URLLEN", MAX_URLLEN},
        Case{"MAX_STATUSCOUTN", MAX_STATUSCOUTN},
        Case{"TREASUREPRODUCESCOUNT", TREASUREPRODUCESCOUNT},
        Case{"REDPACKETCOUNT", REDPACKETCOUNT},
        Case{"MAXINVITATIONFRIENDCOUNT", MAXINVITATIONFRIENDCOUNT},
        Case{"SIGN_LEN_DB_32", SIGN_LEN_DB_32},
        Case{"MAX_REQUIRE_FOR_STAR1", MAX_REQUIRE_FOR_STAR1},
        Case{"MAX_REQUIRE_FOR_STAR2", MAX_REQUIRE_FOR_STAR2},
        Case{"MAX_REQUIRE_FOR_STAR3", MAX_REQUIRE_FOR_STAR3},
        Case{"MAX_LIMIT_NUM", MAX_LIMIT_NUM},
        Case{"LAST_RANKING", LAST_RANKING},
        Case{"MAX_GRID", MAX_GRID},
    };
    for (const Case& c : shared) {
        const auto value = protoCommonDefine(c.name);
        // The optional must hold a value before it is read below, so an unknown name ends the test
        // at this point.
        ASSERT_TRUE(value.has_value()) << c.name;
        EXPECT_EQ(static_cast<int>(*value), c.value) << c.name;
    }
    // These lengths are pinned as plain numbers instead of being compared with a shared constant,
    // so a change to them has to be made here too.
    EXPECT_EQ(protoCommonDefine("MAX_RELATIONNOTICE"), 2008u);
    EXPECT_EQ(protoCommonDefine("MAX_CHARLEN"), 204u);
    EXPECT_FALSE(protoCommonDefine("OPENBROADWORLDMSG").has_value());
    EXPECT_EQ(protoCommonDefine("e_MaxDrop_S2C_ENTER_STAGE"), 500u);
    EXPECT_EQ(protoCommonDefine("eCFG_MaxStage"), 32u);
}

TEST(ProtoTranslationEx, BytesThatAreNotUtf8StillGiveJson) {
    // The bytes 0xFF and 0xFE never occur in UTF-8, and nlohmann's dump throws on such text by
    // default. One sits in the record name and one in the key, so both paths are covered. The
    // space and the ")" end the hex escapes; a hex digit there would be swallowed by them.
    const auto rules = translate("struct R\xff { __UCHAR(key\xfe); };");
    ASSERT_EQ(rules.size(), 1u);
    const auto module = nlohmann::json::parse(ProtoTranslationEx::formatModule(rules), nullptr, false);
    EXPECT_TRUE(module.is_object());
}

/*
 * Drives text fields the way a player would, with injected taps and keys, and follows what comes
 * out at both ends. The shared TextInputDispatcher knows the one attached field and calls the
 * platform hooks, while the field reports its events to a listener; the fixture records both as
 * lists of strings. Comparing whole lists checks order and number of calls, not just that
 * something happened. Lengths, deletions and password masks are counted in characters, so many
 * texts use characters of several bytes.
 */
#include "UiFixture.h"

#include "engine/input/TextInput.h"
#include "engine/input/TouchInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

using engine::TextField;
using engine::TextInjector;
using engine::TextInputDispatcher;
using engine::TouchInjector;
using engine::Vec2;
using ui_test::UiFixture;

namespace {

// Starts from a dispatcher in its reset state, with hooks that write into this object. Since the
// dispatcher is one instance shared by the whole process, an attached field or a hook left behind
// would reach the next test.
class TextFieldTest : public UiFixture {
protected:
    TextFieldTest()
    {
        TextInputDispatcher::instance().reset();
        TextInputDispatcher::instance().setPlatformHooks([this] { hooks.emplace_back("start"); },
                                                         [this] { hooks.emplace_back("stop"); });
    }
    // A destructor's body runs before the members are destroyed, so a hook called during this
    // reset would still find its vector.
    ~TextFieldTest() override { TextInputDispatcher::instance().reset(); }

    // A field whose left edge sits at `at`, reporting its events into `events` under `name`.
    TextField* addField(const Vec2& at, const std::string& name = "f", int maxLength = 0)
    {
        // The scene owns the field; the pointer returned here is for use while the field stays in
        // the scene.
        TextField* field = scene->addChild(TextField::create("请输入", "", 28));
        field->setAnchorPoint({0, 0.5F});
        field->setPosition(at);
        field->setMaxLength(maxLength);
        // The name is captured by value because the listener runs long after this function has
        // returned.
        field->addEventListener([this, name](TextField*, TextField::EventType type) {
            const char* names[] = {"attach", "detach", "insert", "delete"};
            // The array is indexed by the enum value, so its order must match that of EventType.
            // An attach of field "a" is recorded as "a:attach".
            events.push_back(name + ":" + names[static_cast<int>(type)]);
        });
        return field;
    }
    // Relies on the anchor set in addField: left edge, half height. The position is thus already
    // at the vertical middle, and half the width is all that is missing. A field 100 wide at (400,
    // 400) gives (450, 400).
    static Vec2 centreOf(const TextField* field)
    {
        return field->getPosition() + Vec2{field->getContentSize().width / 2, 0};
    }

    std::vector<std::string> hooks;
    std::vector<std::string> events;
    TouchInjector finger;
    TextInjector keys;
};

TEST_F(TextFieldTest, TapAttachesTypingEditsByCharacterAndEnterDetaches)
{
    TextField* field = addField({400, 400});
    // Keys typed with no field attached are dropped, not saved up: the text after the tap starts
    // with "ab".
    keys.type("lost"); // nothing attached yet
    EXPECT_EQ(field->getString(), "");

    finger.tap(centreOf(field));
    EXPECT_TRUE(field->isAttachedWithIME());
    EXPECT_EQ(TextInputDispatcher::instance().attached(), field);
    EXPECT_EQ(hooks, (std::vector<std::string>{"start"}));

    keys.type("ab");
    keys.type("中文");   // what an IME commits comes as one UTF-8 text
    keys.type("😀");
    EXPECT_EQ(field->getString(), "ab中文😀");
    EXPECT_EQ(field->getShownString(), "ab中文😀");
    keys.backspace(); // a four-byte character goes whole
    EXPECT_EQ(field->getString(), "ab中文");
    keys.backspace(2);
    EXPECT_EQ(field->getString(), "ab");
    // Two characters are left, so the third press finds nothing and adds no event to the list
    // checked at the end.
    keys.backspace(3); // the extra ones on an empty field do nothing
    EXPECT_EQ(field->getString(), "");
    EXPECT_EQ(field->getShownString(), "请输入");

    keys.type("x");
    keys.enter();
    EXPECT_FALSE(field->isAttachedWithIME());
    EXPECT_EQ(TextInputDispatcher::instance().attached(), nullptr);
    keys.type("y");
    EXPECT_EQ(field->getString(), "x");
    EXPECT_EQ(hooks, (std::vector<std::string>{"start", "stop"}));
    // An insert is reported per typed text, a delete per removed character. The first three texts
    // give three inserts, their five characters five deletes, and "x" one more insert before Enter
    // detaches.
    EXPECT_EQ(events, (std::vector<std::string>{"f:attach", "f:insert", "f:insert", "f:insert", "f:delete", "f:delete",
                                                "f:delete", "f:delete", "f:delete", "f:insert", "f:detach"}));
}

TEST_F(TextFieldTest, MaxLengthCountsCharactersAndNeverCutsOne)
{
    struct Case {
        int maxLength;
        std::vector<std::string> typed;
        std::string expected;
    };
    // A text that does not fit is cut at a character boundary: with a limit of 4, "ab" leaves room
    // for two of the three emoji. Once full, a field takes nothing more, and a limit of 0 means
    // none.
    const Case cases[] = {
        {3, {"你好世界"}, "你好世"},
        {4, {"ab", "😀😀😀"}, "ab😀😀"},
        {2, {"é", "中", "x"}, "é中"},
        {5, {"12345", "6"}, "12345"},
        {0, {"没有上限的一段文字"}, "没有上限的一段文字"},
    };
    for (const Case& c : cases) {
        TextField* field = addField({400, 400}, "f", c.maxLength);
        field->attachWithIME();
        for (const std::string& text : c.typed) {
            keys.type(text);
        }
        EXPECT_EQ(field->getString(), c.expected) << c.maxLength;
        // Removing the field also frees the keyboard, so the next case starts with nothing
        // attached.
        field->removeFromParent();
    }
    // A full field reports no insert; setString keeps to the limit too.
    events.clear();
    TextField* field = addField({400, 400}, "f", 2);
    // Text set by code is cut to the limit but reports no insert, which is why the list below
    // holds the attach alone.
    field->setString("三个字");
    EXPECT_EQ(field->getString(), "三个");
    field->attachWithIME();
    keys.type("多");
    EXPECT_EQ(events, (std::vector<std::string>{"f:attach"}));
}

TEST_F(TextFieldTest, TouchElsewhereDetachesAndAnotherFieldTakesOver)
{
    TextField* a = addField({200, 500}, "a");
    TextField* b = addField({200, 300}, "b");
    auto* button = scene->addChild(engine::Button::create("ui/common/btn_green.png"));
    button->setPosition(900, 200);
    int clicks = 0;
    button->addClickEventListener([&](engine::Widget*) { ++clicks; });

    finger.tap(centreOf(a));
    // The event list below has a single "a:attach" for these two taps, so the second one neither
    // detaches nor attaches again.
    finger.tap(centreOf(a)); // again on the attached field: it stays
    EXPECT_TRUE(a->isAttachedWithIME());
    finger.tap(centreOf(b));
    EXPECT_FALSE(a->isAttachedWithIME());
    EXPECT_TRUE(b->isAttachedWithIME());
    keys.type("给b");
    EXPECT_EQ(a->getString(), "");
    EXPECT_EQ(b->getString(), "给b");

    finger.tap({900, 200}); // a swallowing button still detaches the field, and still gets its click
    EXPECT_FALSE(b->isAttachedWithIME());
    EXPECT_EQ(clicks, 1);
    finger.tap(centreOf(a));
    finger.tap({50, 50}); // empty space
    EXPECT_EQ(TextInputDispatcher::instance().attached(), nullptr);
    // When the keyboard moves from a to b, the old field's detach comes before the new field's
    // attach.
    EXPECT_EQ(events, (std::vector<std::string>{"a:attach", "a:detach", "b:attach", "b:insert", "b:detach", "a:attach",
                                                "a:detach"}));
    // Three attachments give three pairs: the platform is told to stop and start again even when
    // one field follows directly on another.
    EXPECT_EQ(hooks, (std::vector<std::string>{"start", "stop", "start", "stop", "start", "stop"}));

    // A disabled field takes no keyboard.
    a->setEnabled(false);
    finger.tap(centreOf(a));
    EXPECT_FALSE(a->isAttachedWithIME());
}

TEST_F(TextFieldTest, PasswordShowsOneMaskPerCharacterAndKeepsTheText)
{
    TextField* field = addField({400, 400});
    field->setPasswordEnabled(true);
    field->attachWithIME();
    // Four characters in eight bytes: four masks are expected, so a count of bytes would show
    // here.
    keys.type("pa密码");
    EXPECT_EQ(field->getString(), "pa密码");
    EXPECT_EQ(field->getShownString(), "****");
    // Just the first character of the style text is used as the mask; the "x" is ignored.
    field->setPasswordStyleText("●x");
    EXPECT_EQ(field->getShownString(), "●●●●");
    keys.backspace();
    EXPECT_EQ(field->getShownString(), "●●●");
    EXPECT_EQ(field->getString(), "pa密");
    field->setPasswordEnabled(false);
    EXPECT_EQ(field->getShownString(), "pa密");

    // The layout property: the registration panel's password field is masked, the phone field is not.
    std::unique_ptr<engine::Node> layout = engine::LayoutLoader::load("layout/login/RegistLayer.json");
    ASSERT_NE(layout, nullptr);
    auto* pwd = dynamic_cast<TextField*>(engine::findNodeByPath(layout.get(), "/Image_2/TextField_1_0"));
    auto* phone = dynamic_cast<TextField*>(engine::findNodeByPath(layout.get(), "/Image_1/TextField_1"));
    ASSERT_NE(pwd, nullptr);
    ASSERT_NE(phone, nullptr);
    EXPECT_TRUE(pwd->isPasswordEnabled());
    EXPECT_EQ(pwd->getPasswordStyleText(), "*");
    EXPECT_FALSE(phone->isPasswordEnabled());
    pwd->setString("秘密1");
    EXPECT_EQ(pwd->getShownString(), "***");
}

TEST_F(TextFieldTest, CaretBlinksWhileAttachedAndGoesWithTheField)
{
    TextField* field = addField({400, 400});
    EXPECT_FALSE(field->isCaretShown());
    field->attachWithIME();
    EXPECT_TRUE(field->isCaretShown());
    // At 1/64 s a frame, 32 frames are one half of the blink, so every further 32 turn the caret
    // over.
    harness.runFrames(32); // 0.5 s
    EXPECT_FALSE(field->isCaretShown());
    keys.type("a"); // typing shows it at once
    EXPECT_TRUE(field->isCaretShown());
    harness.runFrames(32);
    EXPECT_FALSE(field->isCaretShown());
    harness.runFrames(32);
    EXPECT_TRUE(field->isCaretShown());
    field->detachWithIME();
    EXPECT_FALSE(field->isCaretShown());
    harness.runFrames(64);
    EXPECT_FALSE(field->isCaretShown());

    // A field that leaves the scene while attached lets the keyboard go, without an event.
    field->attachWithIME();
    events.clear();
    // The scene gives up the field here, and the pointer is not used again below. The keys and the
    // tap that follow must not reach the field that left.
    field->removeFromParent();
    EXPECT_EQ(TextInputDispatcher::instance().attached(), nullptr);
    EXPECT_TRUE(events.empty());
    harness.runFrames(1);
    keys.type("after"); // nothing left to type into
    finger.tap({10, 10});
    EXPECT_TRUE(harness.log().errors().empty());
}

} // namespace

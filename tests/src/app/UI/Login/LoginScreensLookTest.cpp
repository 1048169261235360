#include "LoginScreenFixture.h"

#include "engine/render/RenderTestSupport.h"

#include "app/UI/Login/LoginArgeementNode.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Login/LoginTipsLayer.h"
#include "app/UI/Login/registLayer.h"
#include "engine/input/TextInput.h"
#include "engine/input/TouchInjector.h"
#include "engine/ui/NodePath.h"
#include "engine/ui/Text.h"

namespace login_test {
namespace {

// The screens drawn by the software renderer: what a player sees stands where it should.
// With RENDER_SNAPSHOT_DIR set, each screen is also written as a PNG.
class LoginScreensLookTest : public LoginScreenFixture {
protected:
    render_test::Pixel pixelAt(const engine::Node* node)
    {
        const engine::Vec2 p = centreOf(node);
        return frameView->at(p.x, p.y);
    }
    void render(const std::string& name)
    {
        harness->runFrames(30);
        frameView->render(*scene, name);
    }
    std::optional<render_test::OffscreenFrame> frameView;
};

// A node's box in world (design) coordinates.
engine::Rect worldBox(const engine::Node* node)
{
    const engine::Size size = node->getContentSize();
    const engine::Vec2 low = node->convertToWorldSpace({0, 0});
    const engine::Vec2 high = node->convertToWorldSpace({size.width, size.height});
    return {low, engine::Size{high.x - low.x, high.y - low.y}};
}

bool isGold(const render_test::Pixel& p) { return p.r > 200 && p.g > 140 && p.b < 120; }

TEST_F(LoginScreensLookTest, LoginScreenAndItsPopUps)
{
    buildScreens("windows", {true, 1});
    frameView.emplace();
    settings->setIntegerForKey(LoginLayer::agreement, 0);
    LoginLayer* layer = scene->addChild(std::make_unique<LoginLayer>(screens));
    render("login_screen");
    engine::Node* button = engine::findNodeByPath(layer->getLayout(), "/Button_1");
    const render_test::Pixel onButton = pixelAt(button);
    EXPECT_TRUE(isGold(onButton)) << onButton.r << "," << onButton.g << "," << onButton.b;
    // The background is dark blue, not the placeholder checker.
    const render_test::Pixel corner = frameView->at(300, 40);
    EXPECT_LT(corner.r, 80);
    EXPECT_GT(corner.b, corner.r);

    layer->onLogin();
    render("login_prompt");
    auto* prompt = dynamic_cast<LoginTipsLayer*>(layer->getChildByName("LoginTipsLayer"));
    ASSERT_NE(prompt, nullptr);
    const render_test::Pixel agree = pixelAt(engine::findNodeByPath(prompt->getLayout(), "/AniNode/tipPanel/Button_1_0"));
    EXPECT_TRUE(agree.g > 150 && agree.r < 150) << agree.r << "," << agree.g << "," << agree.b;

    prompt->onTips();
    render("login_agreement");
    prompt->removeFromParent();

    // The test panel's labels stay inside their boxes, long host names too.
    for (const auto* boxes : {&layer->getServerBoxes(), &layer->getChannelBoxes()}) {
        for (const LoginLayer::TestBox& box : *boxes) {
            ASSERT_NE(box.label.get(), nullptr);
            const engine::Rect outer = worldBox(box.box.get());
            const engine::Rect inner = worldBox(box.label.get());
            EXPECT_GE(inner.getMinX(), outer.getMinX()) << box.label->getString();
            EXPECT_LE(inner.getMaxX(), outer.getMaxX()) << box.label->getString();
        }
    }

    auto* viewer = scene->addChild(std::make_unique<LoginArgeementNode>(LoginArgeementNode::kSecretMode, screens));
    render("login_privacy");
    // The lit tab is the one shown.
    const render_test::Pixel shownTab = pixelAt(viewer->getSecretTab());
    const render_test::Pixel otherTab = pixelAt(viewer->getServerTab());
    EXPECT_GT(shownTab.r + shownTab.g + shownTab.b, otherTab.r + otherTab.g + otherTab.b + 120)
        << shownTab.r << "," << shownTab.g << "," << shownTab.b << " vs " << otherTab.r << "," << otherTab.g << ","
        << otherTab.b;
    viewer->removeFromParent();

    registLayer* regist = scene->addChild(std::make_unique<registLayer>(screens));
    render("login_regist");

    // A tap anywhere in a field's box focuses it, its left end too.
    const engine::Rect nameBox = worldBox(engine::findNodeByPath(regist->getLayout(), "/Image_1"));
    engine::TouchInjector().tap({nameBox.getMinX() + 16, nameBox.getMinY() + 8});
    EXPECT_TRUE(regist->getNameField()->isAttachedWithIME());
    engine::TouchInjector().tap({nameBox.getMaxX() - 16, nameBox.getMaxY() - 8});
    EXPECT_TRUE(regist->getNameField()->isAttachedWithIME());
    // The message line sits inside the dialog.
    regist->getInfoLabel()->setString("注册成功");
    const engine::Rect dialog = worldBox(engine::findNodeByPath(regist->getLayout(), "/Image_bg"));
    const engine::Rect message = worldBox(regist->getInfoLabel());
    EXPECT_TRUE(dialog.containsPoint(message.origin) &&
                dialog.containsPoint({message.getMaxX(), message.getMaxY()}));

    // Typed in: the phone number as it is, the password masked, the caret after it.
    engine::TextInjector keys;
    tap(regist->getNameField());
    keys.type("13912345678");
    tap(regist->getPwdField());
    keys.type("密码pass");
    harness->runFrames(2);
    frameView->render(*scene, "login_regist_typed");
    EXPECT_TRUE(regist->getPwdField()->isCaretShown());
    EXPECT_EQ(regist->getPwdField()->getShownString(), "******");
}

} // namespace
} // namespace login_test

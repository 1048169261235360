#include "LoginScreenFixture.h"

#include "engine/render/RenderTestSupport.h"

#include "app/UI/Login/LoginArgeementNode.h"
#include "app/UI/Login/LoginLayer.h"
#include "app/UI/Login/LoginTipsLayer.h"
#include "app/UI/Login/registLayer.h"
#include "engine/input/TextInput.h"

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

    auto* viewer = scene->addChild(std::make_unique<LoginArgeementNode>(LoginArgeementNode::kSecretMode, screens));
    render("login_privacy");
    viewer->removeFromParent();

    registLayer* regist = scene->addChild(std::make_unique<registLayer>(screens));
    render("login_regist");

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

#include "app/UI/Plaza/PlazaLayer.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"

PlazaLayer::PlazaLayer() : engine::Node("PlazaLayer")
{
    engine::Director& director = engine::Director::getInstance();
    const engine::Size visible = director.getVisibleSize();
    setContentSize(visible);
    setPosition(director.getVisibleOrigin());

    std::unique_ptr<engine::Sprite> background = engine::Sprite::create("ui/common/bg_lobby.png");
    background->setAnchorPoint(engine::Vec2{0.0F, 0.0F});
    const engine::Size picture = background->getContentSize();
    if (picture.width > 0 && picture.height > 0) {
        background->setScale(visible.width / picture.width, visible.height / picture.height);
    }
    addChild(std::move(background), -1, std::string("bg"));

    // The bottom bar with the equipment button at the left and the shop at the right.
    engine::Node* bottom = addChild(engine::Node::create(), 0, std::string("bottomBg"));
    std::unique_ptr<engine::Button> actor =
        engine::Button::create("ui/common/btn_blue.png", "ui/common/btn_blue_pressed.png");
    actor->setPosition(160.0F, 70.0F);
    _account = bottom->addChild(std::move(actor), 0, std::string("actorBT"));
    std::unique_ptr<engine::Button> shop =
        engine::Button::create("ui/common/btn_gold.png", "ui/common/btn_gold_pressed.png");
    shop->setPosition(visible.width - 160.0F, 70.0F);
    _shop = bottom->addChild(std::move(shop), 0, std::string("mallBT"));
}

std::pair<engine::Vec2, engine::Rect> PlazaLayer::getUIPosAndRect(int index) const
{
    const float side = index == kShopButton ? 60.0F : 40.0F;
    const engine::Node* control = index == kShopButton ? _shop.get() : (index == kAccountButton ? _account.get() : nullptr);
    engine::Vec2 point = convertToWorldSpace(engine::Vec2{});
    if (control != nullptr && control->getParent() != nullptr) {
        point = control->getParent()->convertToWorldSpace(control->getPosition());
    }
    return {point, engine::Rect{point.x - side / 2, point.y - side / 2, side, side}};
}

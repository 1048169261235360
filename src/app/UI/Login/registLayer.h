#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Label.h"
#include "engine/ui/Text.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

class ILoginScreenContext;

// The phone registration panel of test builds: checks the phone number and the password,
// asks the server for a verification code, registers on the server's go-ahead and keeps the
// registered account for the account login.
class registLayer : public engine::Node {
public:
    // Texts of the message line.
    static constexpr const char* kNoName = "请输入用户名";
    static constexpr const char* kBadPhone = "手机号码不合法";
    static constexpr const char* kNoPwd = "请输入密码";
    static constexpr const char* kRefused = "注册失败";
    static constexpr const char* kRegistered = "注册成功";
    // The tip type that lets a pending registration go on.
    static constexpr int kGoAheadTip = 6;
    static constexpr int kPhoneLength = 11;
    static constexpr const char* kLayout = "layout/login/RegistLayer.json";

    registLayer();
    explicit registLayer(ILoginScreenContext& context);
    ~registLayer() override;

    void clickRegist();
    void registReturn();

    void onEnter() override;
    void onExit() override;

    engine::Node* getLayout() const { return _layout.get(); }
    engine::TextField* getNameField() const { return TextField_Name.get(); }
    engine::TextField* getPwdField() const { return TextField_pwd.get(); }
    engine::Widget* getSureButton() const { return btn_Sure.get(); }
    engine::Widget* getCloseButton() const { return btn_Close.get(); }
    engine::Label* getInfoLabel() const { return infoLabel.get(); }

private:
    void onTips(const nlohmann::json& record);
    void onRegistReturn(const nlohmann::json& record);
    // Shows a message that fades in and out.
    void showInfo(const std::string& text);

    ILoginScreenContext& _context;
    engine::NodeRef<engine::Node> _layout;
    engine::NodeRef<engine::TextField> TextField_Name;
    engine::NodeRef<engine::TextField> TextField_pwd;
    engine::NodeRef<engine::Widget> btn_Sure;
    engine::NodeRef<engine::Widget> btn_Close;
    engine::NodeRef<engine::Label> infoLabel;
    // The phone number and password of the last accepted confirm.
    std::string userName;
    std::string pwd;
    bool _listening = false;
};

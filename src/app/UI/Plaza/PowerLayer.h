#pragma once

#include "app/GameManager/IScript.h"
#include "app/UI/Plaza/PlazaUiContext.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class Armature;
class Timeline;
} // namespace engine

// The stamina screen: how many purchases and video views are left today, the purchase
// button (one request per tap; the server decides) and the time until the next video view.
// The lobby screen makes it as its own child; it closes itself. It keeps nothing of its own:
// every second it redraws from the account.
class PowerLayer : public engine::Node, public IScript {
    KIND_CLASS(PowerLayer)
public:
    static constexpr const char* kRoleData = "power_ROLE";

    explicit PowerLayer(PlazaUiContext context);
    ~PowerLayer() override;

    void onEnter() override;
    void onExit() override;

    // Redraws the allowances, the video clock and the buttons from the account.
    void updateData();
    void onClose();
    void onBuy();

    engine::Node* find(std::string_view path) const;
    template <typename T>
    T* find(std::string_view path) const
    {
        return dynamic_cast<T*>(find(path));
    }
    engine::Armature* getRole() const;
    bool isClosing() const { return _closing; }

private:
    void releaseRole();

    PlazaUiContext _context;
    engine::NodeRef<engine::Node> _layout;
    engine::Timeline* _timeline = nullptr;
    engine::NodeRef<engine::Node> _role;
    bool _roleLoaded = false;
    bool _listening = false;
    bool _closing = false;
};

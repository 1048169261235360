#pragma once

#include "UpdateMgr/UpdateLayer.h"
#include "UpdateMgr/UpdatePopTip.h"

#include "engine/core/NodeRef.h"

#include <string>
#include <vector>

namespace engine {
class Node;
}


// The content of the update stage's scene: the update layer, the loading animation and the
// dialogs, added to the scene it is given.
class UpdateView {
public:
    static constexpr const char* kLoadingLayout = "layout/loading.json";
    // The tag of the loading animation's timeline on its node.
    static constexpr int kLoadingTimelineTag = 1;

    explicit UpdateView(engine::Node* scene);

    void addLoading();
    void removeLoading();
    bool isLoadingShown() const;
    // The loading animation's node while it is shown, or nullptr.
    engine::Node* getLoading() const { return _loading.get(); }

    void addUpdatePop(int kind, const std::string& text, UpdatePopTip::Callback onClose, UpdatePopTip::Callback onOk,
                      UpdatePopTip::Callback onCancel);
    void removeUpdatePop();
    // The last dialog still shown, or nullptr.
    UpdatePopTip* getUpdatePop() const;
    std::size_t popCount() const;

    UpdateLayer* getLayer() const;
    engine::Node* getScene() const { return _scene.get(); }

private:
    void centre(engine::Node* node) const;

    engine::NodeRef<engine::Node> _scene;
    engine::NodeRef<UpdateLayer> _layer;
    engine::NodeRef<engine::Node> _loading;
    std::vector<engine::NodeRef<UpdatePopTip>> _pops;
};

#pragma once

#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"

#include <string>

// The update screen (layout "layout/update/updateLayer.json"): a progress group with a bar and
// a text, hidden until a download starts.
class UpdateLayer : public engine::Node {
public:
    static constexpr const char* kLayout = "layout/update/updateLayer.json";

    UpdateLayer();

    void showLoad();
    // Sets the text, then the bar's percent (0 to 100).
    void updateLoad(double percent, const std::string& text);

    bool isLoadShown() const;
    double getPercent() const;
    std::string getText() const;

private:
    engine::NodeRef<engine::Node> _loading;
    engine::NodeRef<engine::LoadingBar> _bar;
    engine::NodeRef<engine::Text> _txt;
};

#pragma once

#include "engine/core/Node.h"

#include <string>

// The update screen: a progress group (a bar and a text) hidden until a download starts.
class UpdateLayer : public engine::Node {
public:
    UpdateLayer();

    void showLoad();
    // Sets the text, then the bar's percent (0 to 100).
    void updateLoad(double percent, const std::string& text);

    bool isLoadShown() const;
    double getPercent() const { return _percent; }
    const std::string& getText() const { return _text; }

private:
    engine::Node* _loading = nullptr;
    double _percent = 0.0;
    std::string _text;
};

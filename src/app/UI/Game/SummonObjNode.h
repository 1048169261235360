#pragma once

#include "app/UI/Game/ICollision.h"
#include "app/UI/MyNode.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/ui/Timeline.h"

#include <functional>
#include <memory>
#include <string>

// The view of a summoned object: the layout named by its summon row's res with that layout's
// timeline running on it. Frame events go to the callback of the animation last played.
class SummonObjNode : public engine::Node, public MyNode, public ICollision {
    KIND_CLASS(SummonObjNode)
public:
    // (event, name of the animation playing)
    using Callback = std::function<void(const engine::Timeline::FrameEvent&, const std::string&)>;

    // `res` is the summon row's res (getResPath), filled into DEFINE's summon path.
    explicit SummonObjNode(const std::string& res);
    static std::unique_ptr<SummonObjNode> create(const std::string& res)
    {
        return std::make_unique<SummonObjNode>(res);
    }
    // From the summon row itself.
    template <class Row>
        requires requires(const Row& row) { row.getResPath(); }
    static std::unique_ptr<SummonObjNode> create(const Row& row)
    {
        return create(resText(row.getResPath()));
    }
    ~SummonObjNode() override;

    // `times` below 0 repeats without end, anything else plays once.
    void playAnimation(const std::string& name, Callback frameCallback, int times, Callback endCallback);
    void animationEvent(const engine::Timeline::FrameEvent& event);
    void animationEndEvent(const engine::Timeline::FrameEvent& event);

    const std::string& getPath() const { return _path; }
    const std::string& getCurrentAnimation() const { return _aniName; }
    engine::Node* getDisplay() const { return _display.get(); }
    engine::Timeline* getTimeline() const;

    void exit() override {}
    void onUpdate(double) override {}
    void onPreUpdate(double) override {}
    void onLateUpdate(double) override {}

private:
    static std::string resText(const std::string& res) { return res; }
    template <class Number>
    static std::string resText(Number res)
    {
        return std::to_string(res);
    }

    std::string _path;
    engine::NodeRef<engine::Node> _display;
    std::string _aniName;
    Callback _frameCallback;
    Callback _endCallback;
};

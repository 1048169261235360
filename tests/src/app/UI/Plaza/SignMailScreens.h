/*
 * Builds a running lobby on which the sign-in and mail screens can be pushed, tapped and read. The
 * constructor connects, feeds in the chapter data, enters the lobby scene and then registers the
 * creators, so that a test opens a screen through the lobby's own pop-up manager. A test gets the
 * typed screen from push(), the open ids from stack(), and reads what is shown through findIn()
 * and textOf(). The touch dispatcher, audio pointer and armature factory are shared by the
 * process, so the destructor resets them for the next test.
 */
#pragma once

// The lobby scene with the sign-in and mail screens registered as the registry registers
// them, against the loopback game server of the lobby's feature tests.
#include "src/app/PlazaManager/PlazaFixture.h"

#include "app/Common/UIUTIL.h"
#include "app/PopMgr/PopDefine.h"
#include "app/UI/Plaza/EmailLayer.h"
#include "app/UI/Plaza/SignLayer.h"
#include "app/UI/Scences/PlazaScene.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/TouchInjector.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/ResourceProvider.h"
#include "engine/skeleton/ArmatureFactory.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace signmail_test {

using nlohmann::json;

// A lobby of one chapter whose guides are done.
inline json lobbyStageInfo()
{
    json ids = json::array();
    json zeros = json::array();
    for (int i = 0; i < 32; ++i) {
        // The lists have 32 places and only place 0 is filled, which agrees with the chapter count
        // of 1 returned below.
        ids.push_back(i == 0 ? 101 : 0);
        zeros.push_back(0);
    }
    json subs = ids;
    subs[0] = 10101;
    json counts = zeros;
    counts[0] = 5;
    return {{"nnumstage", 1},       {"nopenstageindex", 0},   {"nlaststagepro", 0},    {"nstageids", ids},
            {"nsubstageids", subs}, {"nboxusetags", zeros},   {"nstagestars", zeros},  {"nnumsubstages", counts},
            {"btnewuserstate", 1},  {"btequipteachstate", 1}, {"btchestteachstate", 1}};
}

inline std::string textOf(const engine::Node* node)
{
    // The cast of a null pointer is null, so a missing node and a node of another type both give
    // the marker text.
    const auto* text = dynamic_cast<const engine::Text*>(node);
    return text != nullptr ? text->getString() : "<no text>";
}

inline engine::Node* findIn(engine::Node* root, std::string_view path)
{
    // A null root stops here, so lookups can be chained without a check between them.
    return root != nullptr ? UIUTIL::find(engine::NodeRef<engine::Node>(root), path) : nullptr;
}

class SignMailFixture : public plaza_test::PlazaFixture {
protected:
    SignMailFixture()
    {
        engine::TouchDispatcher::instance().reset();
        UIUTIL::setAudioMgr(&world.audioMgr);
        engine::ArmatureFactory::shared().setFileReader(
            [](const std::string& path) { return engine::ResourceProvider::instance().readText(path); });
        world.harness.startScene();
        connect();
        // The chapters must be in the model before the lobby scene is entered on the next line.
        world.plazaMgr.getStageMgr()->getModel()->genScenStageData(lobbyStageInfo());
        world.sceneMgr->gotoPlazaScene();
        world.harness.runFrame();
        // The curtain opens, as init-complete has it.
        world.eventMgr.fireEventByIDWithoutTarget(MyEvent::HALL_TRANS::OPEN);
        world.harness.runFrames(30);
        PopMgr& pops = *world.plazaMgr.getPopMgr();
        // Creators run at push time, not here. This one ignores the pushed data, while the mail
        // screen receives it.
        pops.registerCustomPopLayer(PopDefine::PLAZA_SIGN, [this](const EventValue&) -> std::unique_ptr<engine::Node> {
            return std::make_unique<SignLayer>(uiContext());
        });
        pops.registerCustomPopLayer(PopDefine::PLAZA_EMAIL,
                                    [this](const EventValue& data) -> std::unique_ptr<engine::Node> {
                                        return std::make_unique<EmailLayer>(uiContext(), data);
                                    });
    }
    ~SignMailFixture() override
    {
        // The body runs before the base class is destroyed, so the pointer is dropped while the
        // audio manager still exists.
        UIUTIL::setAudioMgr(nullptr);
        engine::TouchDispatcher::instance().reset();
        engine::ArmatureFactory::shared().clear();
    }

    PlazaUiContext uiContext()
    {
        return world.plazaUiContext([] { return true; }, [](std::int64_t) {});
    }

    template <typename T> T* push(std::string_view id)
    {
        // Null when the created screen is not a T.
        return dynamic_cast<T*>(world.plazaMgr.getPopMgr()->pushFrontCustomPop(id));
    }
    std::vector<std::string> stack() { return world.plazaMgr.getPopMgr()->getCustomStack(); }

    // A tap on the centre of a node.
    void tap(engine::Node* node)
    {
        // A failed assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(node, nullptr);
        const engine::Size size = node->getContentSize();
        finger.tap(node->convertToWorldSpace({size.width * 0.5F, size.height * 0.5F}));
    }

    // Created first: it points the resources at the shipped and drawn files.
    render_test::OffscreenFrame frame;
    engine::TouchInjector finger;
};

} // namespace signmail_test

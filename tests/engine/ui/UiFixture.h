#pragma once

#include "engine/input/TouchDispatcher.h"
#include "engine/render/ResourceProvider.h"
#include "engine/ui/LayoutLoader.h"
#include "support/FrameHarness.h"

#include <gtest/gtest.h>

namespace ui_test {

// A running scene, the shipped and generated resources, no listeners left from other cases.
class UiFixture : public ::testing::Test {
protected:
    UiFixture()
    {
        engine::TouchDispatcher::instance().reset();
        engine::ResourceProvider::instance().reset();
        engine::ResourceProvider::instance().setSearchPaths({PROJECT_RES_DIR, GENERATED_RES_DIR});
        engine::LayoutLoader::clearCache();
        scene = harness.startScene();
    }
    ~UiFixture() override { engine::TouchDispatcher::instance().reset(); }

    testing_support::FrameHarness harness;
    engine::Scene* scene = nullptr;
};

} // namespace ui_test

// Runs one thing and prints the process's peak resident memory in KiB ("peak_kib N"), for
// BM_PeakMemory: "bare" (the process alone, the client linked in), "box2d" (a bare Box2D
// world of the battle's body and shape counts, stepped) or "battle" (the headless chapter-8
// battle of Chapter8Battle.h, 600 frames).

#include "Chapter8Battle.h"

#include <box2d/box2d.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The first argument picks one workload, which runs to its end in main before the peak is read, so
// one process measures one mode. rawWorld takes its body counts from chapter8 and shares kFrames
// with the battle loop, which keeps the two peaks comparable. An absent or unknown argument runs
// no workload.
constexpr int kFrames = 600;

void rawWorld()
{
    b2World world(b2Vec2(0, 0));
    constexpr float ppm = 32;
    auto add = [&](float x, float y, std::uint16_t category, std::uint16_t mask, int shapes) {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.fixedRotation = true;
        def.allowSleep = false;
        def.gravityScale = 0;
        def.position.Set(x / ppm, y / ppm);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.filter.categoryBits = category;
        fixture.filter.maskBits = mask;
        b2CircleShape c;
        c.m_radius = 18 / ppm;
        b2PolygonShape p;
        p.SetAsBox(25 / ppm, 35 / ppm, b2Vec2(0, 35 / ppm), 0);
        // CreateFixture clones the shape, so the shapes here may live on the stack. The offset box
        // spans 0 to 70 pixels above the body's origin.
        if (shapes > 1) {
            fixture.shape = &c;
            body->CreateFixture(&fixture);
            fixture.shape = &p;
            body->CreateFixture(&fixture);
        }
        b2PolygonShape q;
        q.SetAsBox(shapes > 1 ? 30 / ppm : 12 / ppm, shapes > 1 ? 30 / ppm : 4 / ppm);
        fixture.shape = &q;
        body->CreateFixture(&fixture);
        return body;
    };
    std::vector<b2Body*> bodies;
    bodies.push_back(add(1120, 400, 1, 1015, 3));
    for (int i = 0; i < chapter8::kMonstors; ++i) {
        const float a = static_cast<float>(i) * 2.4f;
        const float r = 60 + static_cast<float>(i % 30) * 12;
        // Mask 107 is 1+2+8+32+64, so these bodies meet the first body, one another and the
        // bullets. Mask 70 (2+4+64) lacks 8, so bullets do not meet each other.
        bodies.push_back(add(1120 + r * std::cos(a), 400 + r * std::sin(a), 2, 107, 3));
    }
    for (int i = 0; i < chapter8::kBullets; ++i) {
        bodies.push_back(add(1120 + static_cast<float>(i % 40) * 20, 400 + static_cast<float>(i / 40) * 20, 8, 70, 1));
    }
    for (int f = 0; f < kFrames; ++f) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            b2Vec2 p = bodies[i]->GetPosition();
            // The shift cycles through -0.01, 0 and +0.01 metres, so it adds up to zero over three
            // frames while neighbours move out of phase.
            p.x += 0.01f * static_cast<float>((i + static_cast<std::size_t>(f)) % 3) - 0.01f;
            bodies[i]->SetTransform(p, 0);
        }
        world.Step(1.0f / 60, 8, 3);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const char* mode = argc > 1 ? argv[1] : "bare";
    if (std::strcmp(mode, "box2d") == 0) {
        rawWorld();
    } else if (std::strcmp(mode, "battle") == 0) {
        chapter8::Battle battle;
        for (int f = 0; f < kFrames; ++f) {
            battle.frame();
        }
    }
    // ru_maxrss is a high-water mark, so a world or battle already destroyed still counts. Linux
    // gives it in KiB.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("peak_kib %ld\n", usage.ru_maxrss);
    return 0;
}

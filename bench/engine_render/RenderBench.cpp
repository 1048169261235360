// 2,000 sprites and 200 labels a frame with the software renderer, through the scene graph and
// as plain SDL calls of the same pictures at the same places. The scene graph should stay
// under 1.5 x the plain calls.
#include "engine/core/Scene.h"
#include "engine/render/Label.h"
#include "engine/render/ResourceProvider.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Sprite.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A single World holds a scene of tiles and labels together with a flat list of the same textures
// and positions. One benchmark hands the scene to the offscreen backend, and the other walks the
// list with SDL calls on a software renderer of the same size. The list is filled from the
// finished nodes, so the two cannot drift apart when the layout changes.
constexpr int kSprites = 2000;
constexpr int kLabels = 200;

struct Placed {
    const engine::Texture* texture;
    float x, y; // design units, bottom-left corner
};

std::unique_ptr<engine::Texture> tile(int index)
{
    auto texture = engine::Texture::blank("bench/tile" + std::to_string(index) + ".png", 32, 32);
    std::uint8_t* pixels = texture->pixels();
    for (int i = 0; i < 32 * 32; ++i) {
        // The red value tells the tiles apart: 0, 60, 120 and 180. Indices above 4 would exceed a
        // byte and wrap.
        pixels[i * 4] = static_cast<std::uint8_t>(60 * index), pixels[i * 4 + 1] = 120, pixels[i * 4 + 2] = 200,
        pixels[i * 4 + 3] = 255;
    }
    return texture;
}

struct World {
    World()
    {
        engine::ResourceProvider& provider = engine::ResourceProvider::instance();
        for (int i = 0; i < 4; ++i) {
            // The tiles must be registered before the sprites are created, since Sprite::create is
            // given just the name.
            provider.addTexture("bench/tile" + std::to_string(i) + ".png", tile(i));
        }
        scene = engine::Scene::create();
        for (int i = 0; i < kSprites; ++i) {
            auto sprite = engine::Sprite::create("bench/tile" + std::to_string(i % 4) + ".png");
            sprite->setAnchorPoint({0, 0});
            // The remainders keep a 32-pixel tile inside the 1280 by 720 target: x ends by 1239 +
            // 32 = 1271 and y by 679 + 32 = 711.
            sprite->setPosition(static_cast<float>((i * 37) % 1240), static_cast<float>((i * 53) % 680));
            // Recorded before the move below, after which the sprite pointer is empty. The zero
            // anchor makes the position the bottom-left corner that Placed expects.
            placed.push_back({sprite->getTexture(), sprite->getPositionX(), sprite->getPositionY()});
            scene->addChild(std::move(sprite));
        }
        for (int i = 0; i < kLabels; ++i) {
            auto label = engine::Label::create("HP " + std::to_string(100 + i), "", 18);
            label->setAnchorPoint({0, 0});
            label->setPosition(static_cast<float>((i * 97) % 1180), static_cast<float>((i * 31) % 690));
            placed.push_back({label->getTexture(), label->getPositionX(), label->getPositionY()});
            scene->addChild(std::move(label));
        }
    }

    std::unique_ptr<engine::Scene> scene;
    std::vector<Placed> placed;
};

World& world()
{
    static World w;
    return w;
}

void BM_SceneGraphFrame(benchmark::State& state)
{
    auto backend = engine::SdlRenderBackend::createOffscreen(1280, 720);
    World& w = world();
    for (auto _ : state) {
        backend->renderScene(*w.scene);
    }
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
}
BENCHMARK(BM_SceneGraphFrame)->Unit(benchmark::kMillisecond);

void BM_PlainSdlFrame(benchmark::State& state)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1280, 720, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    World& w = world();
    std::vector<SDL_Texture*> textures;
    for (const Placed& p : w.placed) {
        // The surface borrows the texture's pixels without copying or changing them, which is why
        // the const may be cast away. SDL_CreateTextureFromSurface copies them, so the surface can
        // be freed straight after.
        SDL_Surface* view = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(p.texture->pixels()),
                                                               p.texture->width(), p.texture->height(), 32,
                                                               p.texture->pitch(), SDL_PIXELFORMAT_RGBA32);
        SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, view);
        SDL_FreeSurface(view);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // One SDL texture per placed entry, in the same order, so index i fits both lists in the
        // loop below.
        textures.push_back(t);
    }
    for (auto _ : state) {
        SDL_SetRenderDrawColor(renderer, 0x1e, 0x2a, 0x3a, 255);
        SDL_RenderClear(renderer);
        for (std::size_t i = 0; i < w.placed.size(); ++i) {
            const Placed& p = w.placed[i];
            const auto width = static_cast<float>(p.texture->width());
            const auto height = static_cast<float>(p.texture->height());
            // SDL counts y downwards from the top, the design units upwards from the bottom. A
            // tile at y 53 lands at 720 - 53 - 32 = 635.
            SDL_FRect dst{p.x, 720.0F - p.y - height, width, height};
            SDL_RenderCopyF(renderer, textures[i], nullptr, &dst);
        }
    }
    state.SetItemsProcessed(state.iterations() * (kSprites + kLabels));
    // Textures belong to their renderer and the renderer draws into the surface, so they are
    // released in that order.
    for (SDL_Texture* t : textures) {
        SDL_DestroyTexture(t);
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}
BENCHMARK(BM_PlainSdlFrame)->Unit(benchmark::kMillisecond);

} // namespace

#pragma once

#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// The picture of a slot's image display: a region of an atlas picture, or a whole file,
// stretched to the display's size. Building it reads no file; the picture loads on the first
// draw with a renderer, through the ResourceProvider (a missing picture or region shows the
// placeholder, logged once), so armatures cost nothing under the null renderer.
class DisplaySprite : public Sprite {
public:
    // `region` unset shows the whole picture; `missing` names a region the atlas lacks.
    DisplaySprite(std::string imagePath, std::optional<AtlasRegion> region, Size size, std::string missing = {});
    ~DisplaySprite() override;

    const std::string& getImagePath() const { return _imagePath; }
    const std::optional<AtlasRegion>& getRegion() const { return _region; }
    bool isLoaded() const { return _loaded; }
    // Loads the picture now (drawing does it on its own).
    void load();

    void draw(RenderBackend& backend, const DrawItem& item) override;

private:
    std::string _imagePath;
    std::optional<AtlasRegion> _region;
    std::string _missing;
    Size _size;
    const Texture* _shown = nullptr; // what load() set; another texture set later draws as a plain sprite
    bool _loaded = false;
};

// The default display builder of armatures: an image display becomes a DisplaySprite of its
// atlas region (or file) at its size and pivot; other displays answer nullptr (an empty node).
std::unique_ptr<Node> buildDefaultDisplay(const DisplayData& display, const TextureAtlasData* atlas);

} // namespace engine

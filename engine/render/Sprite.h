#pragma once

#include "engine/core/Node.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string>

namespace engine {

// A picture from a file or from a sprite-sheet frame. Its content size is the frame's
// (untrimmed) size. A missing file or frame shows the placeholder and is logged once.
class Sprite : public Node {
public:
    Sprite();
    ~Sprite() override;

    static std::unique_ptr<Sprite> create() { return std::make_unique<Sprite>(); }
    static std::unique_ptr<Sprite> create(const std::string& file);
    static std::unique_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    static std::unique_ptr<Sprite> createWithTexture(const Texture* texture);

    void setTexture(const std::string& file);
    void setTexture(const Texture* texture);
    void setSpriteFrame(const SpriteFrame* frame);
    // False (and the placeholder shown, logged once) when the cache has no such frame.
    bool setSpriteFrame(const std::string& frameName);
    const Texture* getTexture() const { return _texture; }
    const SpriteFrame* getSpriteFrame() const { return _frame; }
    // The file or frame name it shows.
    const std::string& getResourceName() const { return _resourceName; }

    void setFlippedX(bool flipped) { _flipX = flipped; }
    void setFlippedY(bool flipped) { _flipY = flipped; }
    bool isFlippedX() const { return _flipX; }
    bool isFlippedY() const { return _flipY; }
    void setAdditiveBlend(bool additive) { _additive = additive; }
    // Draws in luminance grey (disabled buttons, locked items).
    void setGrey(bool grey) { _grey = grey; }
    bool isGrey() const { return _grey; }

    void draw(RenderBackend& backend, const DrawItem& item) override;

protected:
    // The texture rect in pixels (a whole picture when no frame).
    void textureRect(int& x, int& y, int& w, int& h) const;
    unsigned drawFlags() const;

private:
    void setSource(const Texture* texture, const SpriteFrame* frame);

    const Texture* _texture = nullptr;
    const SpriteFrame* _frame = nullptr;
    std::string _resourceName;
    bool _flipX = false;
    bool _flipY = false;
    bool _additive = false;
    bool _grey = false;
};

// Colour of a draw item with the node's colour and opacity cascaded in.
Color4B tintOf(const DrawItem& item);

} // namespace engine

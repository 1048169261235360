#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"
#include "engine/render/Sprite.h"

#include <string>

class HeadMgr;

namespace engine {
class Texture;
}

// The player's own head image: the picture cached under the account's id, or while it
// downloads the current hero's small icon (or nothing). Made by HeadMgr::getHead; the
// download's arrival reaches it through the head manager, which outlives it.
class HeadNode : public engine::Node {
public:
    HeadNode(HeadMgr& headMgr, const std::string& headUrl, const engine::Size& size);

    // The image (a child of this node), or nullptr while there is none.
    engine::Sprite* getImage() const { return _image.get(); }
    // The file the image shows; empty without an image.
    const std::string& getImageFile() const { return _imageFile; }
    // Shows another cached file in the image, if there is one.
    void replaceImage(const std::string& file);

private:
    // A resource by name (the hero icon), or a file of the writable folder (the cache).
    void showImage(const std::string& file, bool cached);
    // The cached picture is read from the writable folder, outside the resource search, and
    // kept by the resource provider under a name of its own, so that a picture replaced on
    // disk is read again and the old one goes once nothing draws it.
    static const engine::Texture* loadCached(const std::string& file);

    engine::NodeRef<engine::Sprite> _image;
    std::string _imageFile;
};

#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Node.h"
#include "engine/core/NodeRef.h"

#include <string>

class HeadMgr;

// The player's own head image: the picture cached under the account's id, or while it
// downloads the current hero's small icon (or nothing). Made by HeadMgr::getHead; the
// download's arrival reaches it through the head manager, which outlives it.
class HeadNode : public engine::Node {
public:
    HeadNode(HeadMgr& headMgr, const std::string& headUrl, const engine::Size& size);

    // The image (a child of this node), or nullptr while there is none.
    engine::Node* getImage() const { return _image.get(); }
    // The file the image shows; empty without an image.
    const std::string& getImageFile() const { return _imageFile; }
    // Shows another file in the image, if there is one.
    void replaceImage(const std::string& file);

private:
    void showImage(const std::string& file);

    engine::NodeRef<engine::Node> _image;
    std::string _imageFile;
};

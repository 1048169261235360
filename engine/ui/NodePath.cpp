/*
 * Splits a path into child names and walks down the tree one name at a time, stopping at the first
 * name that isn't found.
 */
#include "engine/ui/NodePath.h"

#include "engine/core/Node.h"

namespace engine {

std::vector<std::string> splitNodePath(std::string_view path)
{
    std::vector<std::string> names;
    std::size_t i = 0;
    while (i < path.size()) {
        const bool separated = path[i] == '/' || path[i] == '.';
        if (separated) {
            ++i;
        }
        const std::size_t start = i;
        while (i < path.size() && path[i] != '/' && path[i] != '.') {
            ++i;
        }
        // Empty names are dropped, so "/a//b" gives the same names as "/a/b".
        if (separated && i > start) {
            names.emplace_back(path.substr(start, i - start));
        }
    }
    return names;
}

Node* findNodeByPath(Node* root, std::string_view path)
{
    if (root == nullptr) {
        return nullptr;
    }
    const std::vector<std::string> names = splitNodePath(path);
    // Without this check a path with no names would return the root itself.
    if (names.empty()) {
        return nullptr;
    }
    Node* current = root;
    for (const std::string& name : names) {
        current = current->getChildByName(name);
        if (current == nullptr) {
            return nullptr;
        }
    }
    return current;
}

} // namespace engine

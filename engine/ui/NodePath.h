#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// The names a child path looks up, in order: every name preceded by "/" or "."; a leading
// name without a separator is skipped. "/a/b" and "/a.b" give {a, b}; "a/b" gives {b}.
std::vector<std::string> splitNodePath(std::string_view path);

// The node reached from `root` by the path's names, one level at a time among the children
// (by name, first match in child order); nullptr for no root, a path without names, or a
// missing step.
Node* findNodeByPath(Node* root, std::string_view path);

} // namespace engine

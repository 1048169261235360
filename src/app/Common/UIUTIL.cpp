#include "app/Common/UIUTIL.h"

#include "config/StartupConfig.h"
#include "engine/base/Log.h"

#include <vector>

namespace {

bool isSeparator(char c) { return c == '/' || c == '.'; }

// The names that follow a separator, in order.
std::vector<std::string_view> pathNames(std::string_view path)
{
    std::vector<std::string_view> names;
    std::size_t at = 0;
    while (at < path.size() && !isSeparator(path[at])) {
        ++at;
    }
    while (at < path.size()) {
        ++at; // the separator
        const std::size_t start = at;
        while (at < path.size() && !isSeparator(path[at])) {
            ++at;
        }
        if (at > start) {
            names.push_back(path.substr(start, at - start));
        }
    }
    return names;
}

} // namespace

engine::Node* UIUTIL::find(const engine::NodeRef<engine::Node>& root, std::string_view path)
{
    engine::Node* node = root.get();
    if (node == nullptr) {
        return nullptr;
    }
    const std::vector<std::string_view> names = pathNames(path);
    if (names.empty()) {
        return nullptr;
    }
    for (std::string_view name : names) {
        node = node->getChildByName(name);
        if (node == nullptr) {
            if (StartupConfig::get().DEBUG >= 3) {
                engine::logError("not find node named %s", std::string(path).c_str());
            }
            return nullptr;
        }
    }
    return node;
}

void UIUTIL::setGlobalZOrder(engine::Node* node, float z)
{
    if (node == nullptr) {
        return;
    }
    node->setGlobalZOrder(z);
    for (engine::Node* child : node->getChildren()) {
        setGlobalZOrder(child, z);
    }
}

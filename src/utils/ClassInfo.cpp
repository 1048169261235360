/*
 * Computes for each class a flat list of itself and its ancestors, which isKindOf then scans by
 * name. The list is built in the constructor from the finished lists of the bases, so these must
 * be constructed first. Scene-graph entries come from a shared registry with one object per name,
 * which lets duplicates be found by comparing pointers.
 */
#include "utils/ClassInfo.h"

#include <algorithm>
#include <map>
#include <memory>

namespace {

void appendOnce(std::vector<const ClassInfo*>& order, const ClassInfo* info)
{
    if (std::find(order.begin(), order.end(), info) == order.end()) {
        order.push_back(info);
    }
}

} // namespace

ClassInfo::ClassInfo(std::string name, std::vector<const ClassInfo*> bases, const ClassInfo* sceneGraphBase)
    : _name(std::move(name)), _bases(std::move(bases))
{
    if (sceneGraphBase != nullptr) {
        _bases.push_back(sceneGraphBase);
    }
    // Script classes first, depth first in declared order; scene-graph classes after all.
    _searchOrder.push_back(this);
    // Scene-graph entries are held back until the script classes are in. If D has bases B and C,
    // both derived from A, and B also from Node, the order is D, B, A, C, Node; the second A is
    // dropped.
    std::vector<const ClassInfo*> sceneGraphs;
    for (const ClassInfo* base : _bases) {
        for (const ClassInfo* entry : base->searchOrder()) {
            if (entry->isSceneGraph()) {
                appendOnce(sceneGraphs, entry);
            } else {
                appendOnce(_searchOrder, entry);
            }
        }
    }
    for (const ClassInfo* entry : sceneGraphs) {
        appendOnce(_searchOrder, entry);
    }
}

ClassInfo::ClassInfo(SceneGraphTag, std::string name) : _name(std::move(name)), _sceneGraph(true)
{
    _searchOrder.push_back(this);
}

// A class is a kind of itself, as its own entry heads the list.
bool ClassInfo::isKindOf(std::string_view name) const
{
    return std::any_of(_searchOrder.begin(), _searchOrder.end(),
                       [name](const ClassInfo* entry) { return entry->name() == name; });
}

const ClassInfo& ClassInfo::sceneGraph(std::string_view name)
{
    // The transparent comparison finds a string_view without building a string. Entries are not
    // removed, so returned references stay valid until the program's statics are destroyed.
    static std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> entries;
    auto it = entries.find(name);
    if (it == entries.end()) {
        it = entries.emplace(std::string(name), std::unique_ptr<ClassInfo>(new ClassInfo(SceneGraphTag{}, std::string(name))))
                 .first;
    }
    return *it->second;
}

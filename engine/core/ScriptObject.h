#pragma once

namespace engine {

// The base of client objects that can be bound to a node (Node::setScriptObject). The
// node only points at it: the client owns the object and clears the binding when the
// object goes first.
class ScriptObject {
public:
    ScriptObject() = default;
    virtual ~ScriptObject() = default;
    ScriptObject(const ScriptObject&) = default;
    ScriptObject& operator=(const ScriptObject&) = default;
};

} // namespace engine

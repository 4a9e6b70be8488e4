#pragma once

#include <memory>

namespace runtime {

// Base of every object that can be held by a Variant or passed through an automation call
// (collections, LNS objects, library classes). Objects are shared; "set to nothing" is reset().
class Object {
public:
    virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;

}  // namespace runtime

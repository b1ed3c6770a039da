#pragma once

namespace sr {

// Implemented by a component of an object that ObjectPooler hands out; the
// pooler calls OnPooled on the object's first such component each time it
// hands the object out (after placing and activating it).
class IPooledObject {
public:
    virtual ~IPooledObject() = default;
    virtual void OnPooled() = 0;

protected:
    IPooledObject() = default;
    IPooledObject(const IPooledObject&) = default;
    IPooledObject& operator=(const IPooledObject&) = default;
};

}  // namespace sr

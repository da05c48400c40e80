#pragma once

#include <memory>

namespace Engine {

/// Base of everything a handle may point at. The lifetime token expires when the object is destroyed,
/// which is how handles detect that their target is gone.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    /// A weak view of this object's life; expired once the object is destroyed.
    std::weak_ptr<const void> Lifetime() const { return life_; }

private:
    std::shared_ptr<const int> life_ = std::make_shared<const int>(0);
};

}  // namespace Engine

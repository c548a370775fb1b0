#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace plat {

class World;

// Base of every engine object (nodes, components, loaded assets). Objects are owned through
// std::shared_ptr; destroying one marks it destroyed while its memory stays valid for whoever holds it.
class Object : public std::enable_shared_from_this<Object> {
public:
    virtual ~Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique within the process and never reused, so identity survives address reuse.
    [[nodiscard]] std::uint64_t instanceId() const noexcept { return instanceId_; }

    [[nodiscard]] virtual const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    [[nodiscard]] bool IsDestroyed() const noexcept { return destroyed_; }

protected:
    explicit Object(std::string name = {});

    void MarkDestroyed() noexcept { destroyed_ = true; }

    // Destroys the object now. World::Destroy and World::DestroyImmediate end here.
    virtual void DestroyNow() { MarkDestroyed(); }

private:
    friend class World;

    std::uint64_t instanceId_;
    std::string name_;
    bool destroyed_ = false;
};

} // namespace plat

#pragma once

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"

#include <string_view>

namespace bingo {

// Base of the engine-driven managers: each is a component on the persistent "[GameManager]" object,
// created on first use. Main thread only.
template <class T>
class SingleObject : public plat::Component {
public:
    static constexpr std::string_view kManagerObjectName = "[GameManager]";

    [[nodiscard]] static T& instance() {
        if (!m_Instance) {
            m_Instance = plat::World::Instance().FindComponentOfType<T>();
        }
        if (!m_Instance) {
            m_Instance = ManagerObject()->template AddComponent<T>();
        }
        return *m_Instance;
    }

    // True when the manager exists, without creating it.
    [[nodiscard]] static bool exists() { return static_cast<bool>(m_Instance); }

private:
    [[nodiscard]] static plat::Ref<plat::Node> ManagerObject() {
        auto& world = plat::World::Instance();
        plat::Ref<plat::Node> managers = world.FindNode(kManagerObjectName);
        if (!managers) {
            managers = world.CreateNode(std::string(kManagerObjectName));
            world.DontDestroyOnLoad(managers);
        }
        return managers;
    }

    static inline plat::Ref<T> m_Instance;
};

} // namespace bingo

/*
 * Keeps named values in a DataContaner component on the node, as std::any entries in which an any
 * without a value stands for null. Each operation on a node first goes through ContainerOf, which
 * finds or adds that component, and then works on its map by key. The failure log is apart from
 * this and only describes an entry that GetData could not convert.
 */
#include "toolkit/AttachDataExtention.h"

namespace bingo {

DataContaner* AttachDataExtention::ContainerOf(const plat::Ref<plat::Node>& obj, std::string_view key) {
    if (!obj || key.empty()) {
        return nullptr;
    }
    plat::Ref<DataContaner> container = obj->GetComponent<DataContaner>();
    if (!container) {
        container = obj->AddComponent<DataContaner>();
    }
    // A borrowed pointer: the callers use it within their own call and do not store it.
    return container.TryGet();
}

void AttachDataExtention::AddNull(const plat::Ref<plat::Node>& obj, std::string_view key) {
    if (DataContaner* container = ContainerOf(obj, key)) {
        // The key stays present with an empty any, so HasData is true for it, unlike after
        // RemoveData.
        container->contaner.insert_or_assign(std::string(key), std::any());
    }
}

void AttachDataExtention::RemoveData(const plat::Ref<plat::Node>& obj, std::string_view key) {
    if (DataContaner* container = ContainerOf(obj, key)) {
        if (const auto found = container->contaner.find(key); found != container->contaner.end()) {
            container->contaner.erase(found);
        }
    }
}

bool AttachDataExtention::HasData(const plat::Ref<plat::Node>& obj, std::string_view key) {
    DataContaner* container = ContainerOf(obj, key);
    return container != nullptr && container->contaner.contains(key);
}

void AttachDataExtention::LogCastFailure(std::string_view key, const std::any& stored,
                                         const std::string& wanted) {
    std::string storedType = "null";
    // Tried first because stored.type() would name the AttachedObject wrapper for every object
    // handle; objectClass() gives the class the object was stored as.
    if (const auto* object = std::any_cast<AttachedObject>(&stored)) {
        storedType = plat::DemangledName(object->objectClass());
    } else if (stored.has_value()) {
        storedType = plat::DemangledName(stored.type());
    }
    Util::LogException("Specified cast is not valid: \"" + std::string(key) + "\" holds " + storedType +
                       ", not " + wanted);
}

} // namespace bingo

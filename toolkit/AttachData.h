/*
 * Every operation picks its table through GetDic: Attach asks for a missing table to be made,
 * while reads and removals get null for it and fall back to a default value, false or no action.
 * The tables hang from static pointers, one set for each pair of Tkey and Tvalue, and take no
 * memory until a creating call needs them. GetDic lends its pointer, which is good until that
 * table is destroyed.
 */
#pragma once

#include "platform/core/Object.h"
#include "platform/core/Ref.h"

#include <memory>
#include <unordered_map>

namespace bingo {

// Process-wide tables from a key to a value, optionally grouped by a scope object; dropped explicitly.
// No scope, or a destroyed scope object, means the unscoped table. Main thread only.
template <class Tkey, class Tvalue>
class AttachData {
public:
    using Scope = plat::Ref<plat::Object>;
    using Table = std::unordered_map<Tkey, Tvalue>;

    // The scope's table; with isCreate, missing tables are made; without it, null when missing.
    static Table* GetDic(bool isCreate, const Scope& obj = {}) {
        if (!obj) {
            if (!allAttaches && isCreate) {
                allAttaches = std::make_unique<Table>();
            }
            return allAttaches.get();
        }
        if (!hasObjAttaches) {
            if (!isCreate) {
                return nullptr;
            }
            hasObjAttaches = std::make_unique<std::unordered_map<Scope, Table>>();
        }
        // Looked up with find, since operator[] would add an empty table for a scope that is only
        // being read.
        const auto found = hasObjAttaches->find(obj);
        if (found != hasObjAttaches->end()) {
            return &found->second;
        }
        // operator[] makes the empty table in place. Adding further scopes later does not move it,
        // because unordered_map keeps its elements at fixed addresses when it rehashes.
        return isCreate ? &(*hasObjAttaches)[obj] : nullptr;
    }

    static void Attach(const Tkey& key, Tvalue data, const Scope& obj = {}) {
        if (IsNullKey(key)) {
            return;
        }
        // With true GetDic cannot return null, so the result is used unchecked. A value already
        // under the key is replaced.
        GetDic(true, obj)->insert_or_assign(key, std::move(data));
    }

    [[nodiscard]] static Tvalue GetData(const Tkey& key, const Scope& obj = {}) {
        const Table* table = IsNullKey(key) ? nullptr : GetDic(false, obj);
        if (table == nullptr) {
            return Tvalue{};
        }
        const auto found = table->find(key);
        // Returns a copy. An absent key and a stored Tvalue{} look the same here; HasKey tells
        // them apart.
        return found == table->end() ? Tvalue{} : found->second;
    }

    [[nodiscard]] static bool HasKey(const Tkey& key, const Scope& obj = {}) {
        const Table* table = IsNullKey(key) ? nullptr : GetDic(false, obj);
        return table != nullptr && table->contains(key);
    }

    static void Separate(const Tkey& key, const Scope& obj = {}) {
        if (Table* table = IsNullKey(key) ? nullptr : GetDic(false, obj)) {
            table->erase(key);
        }
    }

    static void Destroy(const Scope& obj = {}) {
        // Call this while the scope object still exists: a destroyed one tests false as well and
        // selects the unscoped table.
        if (!obj) {
            allAttaches.reset();
            return;
        }
        if (!hasObjAttaches) {
            return;
        }
        hasObjAttaches->erase(obj);
        // Dropping the last scope frees the outer map too, so GetDic is back to its early null
        // return.
        if (hasObjAttaches->empty()) {
            hasObjAttaches.reset();
        }
    }

    static void DestroyAll() {
        allAttaches.reset();
        hasObjAttaches.reset();
    }

private:
    static bool IsNullKey(const Tkey& key) {
        // Decided at compile time by whether the key type has empty(): a std::string key "" is
        // refused, while an int key 0 is an ordinary key.
        if constexpr (requires { key.empty(); }) {
            return key.empty();
        } else {
            return false;
        }
    }

    static inline std::unique_ptr<Table> allAttaches;
    static inline std::unique_ptr<std::unordered_map<Scope, Table>> hasObjAttaches;
};

} // namespace bingo

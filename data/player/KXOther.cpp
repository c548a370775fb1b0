/*
 * Keeps one KXOther for the process: the first use loads it from the account's stored JSON, and
 * later saves write that same object back. Callers change its fields directly and then call Save;
 * a change without a Save stays in memory.
 */
#include "data/player/KXOther.h"

#include "data/player/AccountBoundInstance.h"
#include "data/player/AccountJsonDocument.h"
#include "framework/SampleDataKey.h"
#include "framework/Util.h"

#include <string>

namespace bingo {
namespace {

AccountBoundInstance<KXOther>& Instance() {
    static AccountBoundInstance<KXOther> instance("KXOther",
                                                  AccountBoundInstance<KXOther>::OnAccountClose::Keep);
    return instance;
}

// A colour index outside the table becomes the default, with a warning.
void CheckDaudUseColorIndex(KXOther& other) {
    if (other.daudUseColorIndex >= 0 && other.daudUseColorIndex < KXOther::kDaudColorCount) {
        return;
    }
    Util::LogWarning("KXOther: the saved dauber colour " + std::to_string(other.daudUseColorIndex) +
                     " is not one of the " + std::to_string(KXOther::kDaudColorCount) +
                     " colours; the default is used");
    // The correction touches only the loaded object; the stored text keeps the old index until the
    // next Save.
    other.daudUseColorIndex = KXOther::kDefaultDaudUseColorIndex;
}

} // namespace

std::shared_ptr<KXOther> KXOther::i() {
    return Instance().Get([] {
        std::shared_ptr<KXOther> loaded = AccountJsonDocument::Load<KXOther>(SampleDataKey::KXOtherDatakey);
        CheckDaudUseColorIndex(*loaded);
        return loaded;
    });
}

void KXOther::Save(bool writeDisk) {
    if (const std::shared_ptr<KXOther>& kept = Instance().Kept()) {
        AccountJsonDocument::Store(SampleDataKey::KXOtherDatakey, *kept, writeDisk);
    }
}

void KXOther::Destroy(bool writeDisk) {
    // Save comes first: it writes only a kept instance, so after the drop there would be nothing
    // to store.
    Save(writeDisk);
    Instance().Drop();
}

} // namespace bingo

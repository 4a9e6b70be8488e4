/*
 * Holds the standard network-variable types, indexed by type index and read from the built-in type
 * text on first use. Lookups of other scopes go to the user types of a network database. One
 * process-wide catalogue is registered as the running object under kResourceCatalogClass so others
 * can find it.
 */
#include "platform/lns/type_catalog.h"

#include <mutex>

#include "platform/automation/running_objects.h"
#include "platform/lns/errors.h"
#include "platform/lns/user_types.h"

namespace lns {

// The text of types/standard.types, built into the program.
extern const std::string_view kStandardTypesText;

// n counts from 1: Field(1) is Fields[0]; 0, negatives and values past the end go to Fail with
// err::BadIndex.
const TypeTreeNode& TypeTreeNode::Field(int32_t n) const {
    if (n < 1 || static_cast<std::size_t>(n) > Fields.size()) {
        Fail(err::BadIndex, Name + " has no field " + std::to_string(n));
    }
    return Fields[static_cast<std::size_t>(n) - 1];
}

ResourceCatalog::ResourceCatalog(const std::vector<CatalogTypeEntry>& standard) : standard_(Index(standard)) {
    // Marks the once flag as spent, so Loaded() never calls the empty source_ and returns the set
    // indexed here.
    std::call_once(loaded_, [] {});
}

ResourceCatalog::ResourceCatalog(std::function<std::vector<CatalogTypeEntry>()> standard)
    : source_(std::move(standard)) {}

// by_index is sparse: indices 0 and 5 give a vector of 6 with four null slots. A later entry with
// the same index replaces the earlier one, though count still rises for each entry.
ResourceCatalog::StandardSet ResourceCatalog::Index(const std::vector<CatalogTypeEntry>& standard) {
    StandardSet set;
    for (const auto& entry : standard) {
        const auto at = static_cast<std::size_t>(entry.TypeIndex);
        if (at >= set.by_index.size()) set.by_index.resize(at + 1);
        set.by_index[at] = std::make_shared<const CatalogTypeEntry>(entry);
        ++set.count;
    }
    return set;
}

const ResourceCatalog::StandardSet& ResourceCatalog::Loaded() const {
    // call_once runs source_ on the first call only, even with concurrent callers; later calls
    // return the same set.
    std::call_once(loaded_, [this] { standard_ = Index(source_()); });
    return standard_;
}

std::shared_ptr<ResourceCatalog> ResourceCatalog::Standard() {
    // A fault in the built-in file is a fault of the build; the catalogue tests read it.
    static const auto standard = std::make_shared<ResourceCatalog>(
        [] { return ParseTypeFile(kStandardTypesText, kStandardProgramId, 0); });
    return standard;
}

CatalogTypeEntryRef ResourceCatalog::Find(int32_t type_index, std::string_view program_id,
                                          int32_t scope,
                                          const std::shared_ptr<NetworkDb>& network) const {
    if (scope == 0) {
        if (program_id != kStandardProgramId) return nullptr;
        const auto& by_index = Loaded().by_index;
        // by_index can be shorter than the index asked for, and its gaps are null, so both cases
        // yield nullptr.
        if (type_index < 0 || static_cast<std::size_t>(type_index) >= by_index.size()) return nullptr;
        return by_index[static_cast<std::size_t>(type_index)];
    }
    if (!network) return nullptr;
    return FindUserType(*network, type_index, program_id, scope);
}

namespace {
std::mutex running_lock;
}

void RunResourceCatalog() {
    // The lock makes the check and the registration one step, so two concurrent callers cannot
    // both register.
    std::lock_guard guard(running_lock);
    if (RunningResourceCatalog()) return;
    automation::RegisterActiveObject(kResourceCatalogClass, ResourceCatalog::Standard());
}

void StopResourceCatalog() {
    std::lock_guard guard(running_lock);
    automation::RevokeActiveObject(kResourceCatalogClass);
}

std::shared_ptr<ResourceCatalog> RunningResourceCatalog() {
    return std::dynamic_pointer_cast<ResourceCatalog>(automation::GetActiveObject(kResourceCatalogClass));
}

}  // namespace lns

#include "platform/runtime/collection.h"

#include <algorithm>

#include "platform/runtime/errors.h"
#include "platform/runtime/text_case.h"

namespace runtime {

size_t Collection::IndexOf(int32_t position) const {
    if (position < 1 || position > Count()) Raise(err::SubscriptOutOfRange);
    return static_cast<size_t>(position - 1);
}

size_t Collection::IndexOf(std::string_view key) const {
    auto found = index_of_key_.find(LCase(key));
    if (found == index_of_key_.end()) Raise(err::InvalidCall);
    return found->second;
}

size_t Collection::IndexOf(const Variant& index) const {
    if (index.kind() == Variant::Kind::String) return IndexOf(std::string_view(index.ToString()));
    return IndexOf(index.ToInt32());
}

// Every key from `from` on is already in the map; only its index moves.
void Collection::Reindex(size_t from) {
    for (size_t i = from; i < keys_.size(); ++i) {
        if (keys_[i]) index_of_key_.find(*keys_[i])->second = i;
    }
}

void Collection::Add(Variant item, std::optional<std::string> key,
                     const std::optional<Variant>& before, const std::optional<Variant>& after) {
    bool has_before = before && !before->IsMissing();
    bool has_after = after && !after->IsMissing();
    if (has_before && has_after) Raise(err::InvalidCall);
    std::optional<std::string> folded;
    if (key) {
        folded = LCase(*key);
        if (index_of_key_.count(*folded)) Raise(err::KeyAlreadyUsed);
    }
    size_t at = items_.size();
    if (has_before) at = IndexOf(*before);
    if (has_after) at = IndexOf(*after) + 1;

    // Everything that can fail happens before the first change, so a failed Add leaves the
    // collection as it was; the inserts below only move elements.
    // Room grows by doubling: reserving one more each time would copy the whole collection at
    // every Add.
    if (items_.size() == items_.capacity()) items_.reserve(std::max<size_t>(8, items_.size() * 2));
    if (keys_.size() == keys_.capacity()) keys_.reserve(std::max<size_t>(8, keys_.size() * 2));
    if (folded) index_of_key_.emplace(*folded, at);
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(at), std::move(folded));
    Reindex(at);
}

const Variant& Collection::Item(int32_t position) const {
    return items_[IndexOf(position)];
}

const Variant& Collection::Item(std::string_view key) const {
    return items_[IndexOf(key)];
}

void Collection::Remove(int32_t position) {
    RemoveAt(IndexOf(position));
}

void Collection::Remove(std::string_view key) {
    RemoveAt(IndexOf(key));
}

void Collection::RemoveAt(size_t at) {
    if (keys_[at]) index_of_key_.erase(*keys_[at]);
    items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(at));
    keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(at));
    Reindex(at);
}

bool Collection::Contains(std::string_view key) const {
    return index_of_key_.count(LCase(key)) > 0;
}

}  // namespace runtime

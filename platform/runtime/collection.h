#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/runtime/object.h"
#include "platform/runtime/variant.h"

namespace runtime {

// A keyed collection: items in insertion order at positions 1..Count, each with an optional text
// key that is unique without regard to letter case. Errors: 457 for a key already used, 5 for an
// absent key (and for a place given both before and after), 9 for a position outside 1..Count.
class Collection : public Object {
public:
    using const_iterator = std::vector<Variant>::const_iterator;

    // `before` or `after` (at most one) names the place by position or key; without either the
    // item goes last. A failed Add changes nothing.
    void Add(Variant item, std::optional<std::string> key = std::nullopt,
             const std::optional<Variant>& before = std::nullopt,
             const std::optional<Variant>& after = std::nullopt);

    const Variant& Item(int32_t position) const;
    const Variant& Item(std::string_view key) const;
    // By position for a number, by key for a String. Only a real Variant chooses this one, so
    // that texts and numbers keep their own overloads.
    template <class V>
        requires std::same_as<V, Variant>
    const Variant& Item(const V& index) const { return items_[IndexOf(index)]; }

    void Remove(int32_t position);
    void Remove(std::string_view key);
    template <class V>
        requires std::same_as<V, Variant>
    void Remove(const V& index) { RemoveAt(IndexOf(index)); }

    int32_t Count() const { return static_cast<int32_t>(items_.size()); }
    bool Contains(std::string_view key) const;

    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

private:
    // 0-based index of a position, key, or Variant naming either; raises as the class says.
    size_t IndexOf(int32_t position) const;
    size_t IndexOf(std::string_view key) const;
    size_t IndexOf(const Variant& index) const;
    void RemoveAt(size_t at);
    void Reindex(size_t from);

    std::vector<Variant> items_;
    std::vector<std::optional<std::string>> keys_;  // folded to lower case
    std::unordered_map<std::string, size_t> index_of_key_;
};

}  // namespace runtime

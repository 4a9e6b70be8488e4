#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/runtime/collection.h"
#include "platform/runtime/errors.h"

// A keyed collection of one kind of parameter: the run-time collection's order, positions from 1,
// case-blind keys and errors (457, 5, 9), with the items typed.
template <class T>
class ParamCollection {
  public:
    void Add(const std::shared_ptr<T>& item, const std::string& key) {
        items_->Add(runtime::Variant(item), key);
    }
    std::shared_ptr<T> Item(int32_t position) const { return Cast(items_->Item(position)); }
    std::shared_ptr<T> Item(std::string_view key) const { return Cast(items_->Item(key)); }
    int32_t Count() const { return items_->Count(); }
    bool Contains(std::string_view key) const { return items_->Contains(key); }
    // The 457 that adding would raise, asked before anything is made or bound for the key.
    void CheckKeyFree(std::string_view key) const {
        if (Contains(key)) runtime::Raise(runtime::err::KeyAlreadyUsed);
    }

    template <class F>
    void ForEach(F&& visit) const {
        for (const auto& item : *items_) visit(Cast(item));
    }

  private:
    static std::shared_ptr<T> Cast(const runtime::Variant& item) {
        return std::static_pointer_cast<T>(item.ToObject());
    }
    std::shared_ptr<runtime::Collection> items_ = std::make_shared<runtime::Collection>();
};

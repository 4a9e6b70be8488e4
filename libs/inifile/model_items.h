#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/runtime/collection.h"
#include "platform/runtime/variant.h"

// The item collection of one container of the INI model: a run-time keyed collection whose
// items are all of class T, so that its errors (457, 5, 9) reach the caller unchanged.
template <class T>
class ModelItems {
public:
    void Add(const std::shared_ptr<T>& item, const std::string& key) { items_.Add(runtime::Variant(item), key); }
    int32_t Count() const { return items_.Count(); }
    void Remove(int32_t position) { items_.Remove(position); }
    void Remove(const std::string& key) { items_.Remove(std::string_view(key)); }
    std::shared_ptr<T> Item(int32_t position) const { return runtime::ObjectAs<T>(items_.Item(position)); }
    std::shared_ptr<T> Item(const std::string& key) const {
        return runtime::ObjectAs<T>(items_.Item(std::string_view(key)));
    }

private:
    runtime::Collection items_;
};

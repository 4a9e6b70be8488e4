#include "libs/utilities/ExtensionStore.h"

#include <string>

#include "platform/automation/class_table.h"
#include "platform/runtime/errors.h"

namespace {

void CheckSlot(int16_t slot) {
    if (slot < 1 || slot > 3) runtime::RaiseAbout(runtime::err::InvalidCall, "value slot " + std::to_string(slot));
}

const std::shared_ptr<lns::Extensions>& Checked(const std::shared_ptr<lns::Extensions>& extensions) {
    if (!extensions) runtime::Raise(runtime::err::ObjectNotSet);
    return extensions;
}

lns::ExtValue SlotValue(const lns::Extension& record, int16_t slot) {
    switch (slot) {
        case 1: return record.Value1();
        case 2: return record.Value2();
        default: return record.Value3();
    }
}

lns::ExtValue Stored(const runtime::Variant& value) {
    using Kind = runtime::Variant::Kind;
    switch (value.kind()) {
        case Kind::Empty: return std::monostate{};
        case Kind::Boolean:
        case Kind::Integer:
        case Kind::Long:
        case Kind::Byte: return static_cast<int64_t>(value.ToInt32());
        case Kind::Single:
        case Kind::Double: return value.ToDouble();
        case Kind::String: return value.ToString();
        default: runtime::Raise(runtime::err::TypeMismatch);
    }
}

runtime::Variant AsVariant(const lns::ExtValue& value, const runtime::Variant& fallback) {
    if (const auto* number = std::get_if<int64_t>(&value)) {
        if (*number >= INT32_MIN && *number <= INT32_MAX) return runtime::Variant(static_cast<int32_t>(*number));
        return runtime::Variant(static_cast<double>(*number));
    }
    if (const auto* real = std::get_if<double>(&value)) return runtime::Variant(*real);
    if (const auto* text = std::get_if<std::string>(&value)) return runtime::Variant(*text);
    return fallback;
}

std::shared_ptr<lns::Extension> Find(const lns::Extensions& extensions, std::string_view name) {
    for (int32_t i = 1; i <= extensions.Count(); ++i) {
        auto record = extensions.Item(i);
        if (record->Key() == name) return record;
    }
    return nullptr;
}

}  // namespace

ExtensionStore::ExtensionStore() {
    AddMethod("Read", 1, [this](auto args) {
        return Read(runtime::ObjectAs<lns::Extensions>(automation::Argument(args, 0)),
                    automation::Argument(args, 1).ToString(), automation::Argument(args, 2),
                    automation::Argument(args, 3).ToInt16());
    });
    AddMethod("Write", 2, [this](auto args) {
        Write(runtime::ObjectAs<lns::Extensions>(automation::Argument(args, 0)),
              automation::Argument(args, 1).ToString(), automation::Argument(args, 2),
              automation::Argument(args, 3).ToInt16());
        return runtime::Variant();
    });
}

runtime::Variant ExtensionStore::Read(const std::shared_ptr<lns::Extensions>& Extensions,
                                      std::string_view RecordName, const runtime::Variant& Default,
                                      int16_t Slot) const {
    CheckSlot(Slot);
    auto record = Find(*Checked(Extensions), RecordName);
    if (!record) return Default;
    return AsVariant(SlotValue(*record, Slot), Default);
}

void ExtensionStore::Write(const std::shared_ptr<lns::Extensions>& Extensions,
                           std::string_view RecordName, const runtime::Variant& Value,
                           int16_t Slot) const {
    CheckSlot(Slot);
    const lns::ExtValue value = Stored(Value);
    auto record = Find(*Checked(Extensions), RecordName);
    if (!record) record = Extensions->Add(RecordName);
    switch (Slot) {
        case 1: record->SetValue1(value); break;
        case 2: record->SetValue2(value); break;
        default: record->SetValue3(value); break;
    }
}

void RegisterExtensionStoreClass() {
    automation::RegisterClass(kExtensionStoreProgId, kExtensionStoreClassId,
                              [] { return std::make_shared<ExtensionStore>(); });
}

/*
 * Implements the extension-record operations over a late-bound Extensions collection, whose
 * records are keyed by text and hold Value1 to Value3 and a Description. Existence is tested by
 * reading Item under ResumeNext. Reads gather every field before any output is set. Writes check
 * all values and the description first, then take or add the record and set the given fields.
 * Failures become false, except EndProgram, which is rethrown. The constructor maps the dispatch
 * arguments, including by-reference outputs.
 */
#include "libs/lnsutils/KD_Extension.h"

#include <array>
#include <optional>

#include "libs/lnsutils/late_access.h"
#include "platform/lns/errors.h"
#include "platform/lns/extension_text.h"
#include "platform/runtime/error_scope.h"
#include "platform/runtime/errors.h"

namespace {

using lns_access::Late;
using runtime::Variant;

// Record field names in order; index i holds value i+1.
constexpr std::array<const char*, 3> kValueNames{"Value1", "Value2", "Value3"};

// Missing (argument left out) and Empty both mean "not given": such a value is neither checked nor
// written.
bool Given(const Variant& value) { return !value.IsMissing() && !value.IsEmpty(); }

// Whether a record could hold the value; numbers and the empty value always fit.
bool Fits(const Variant& value) {
    if (!Given(value) || value.kind() != Variant::Kind::String) return true;
    // Only text is checked against the record's limits; ResumeNext gives the error number, 0 when
    // the check passed.
    return runtime::ResumeNext([&] { lns::CheckExtensionText(value.ToString(), "value"); }) == 0;
}

// The record with the key, taken or added. Another process may add the key between the test
// and the add; the record is then taken after all.
Variant TakeOrAdd(const Variant& extensions, const std::string& key, bool exists) {
    // `exists` comes from an earlier check; if the record has gone since, the error reaches
    // KdSetExtension's catch and gives false.
    if (exists) return Late(extensions, "Item", {Variant(key)});
    try {
        return Late(extensions, "Add", {Variant(key)});
    } catch (const runtime::AutomationError& e) {
        // Only a duplicate name means another process added the key first; any other Add failure
        // is rethrown.
        if (e.Number != lns::err::DuplicateName) throw;
        return Late(extensions, "Item", {Variant(key)});
    }
}

}  // namespace

KD_Extension::KD_Extension() {
    AddMethod("KdExtensionExists", 7, [this](auto args) {
        return Variant(KdExtensionExists(automation::Argument(args, 0).ToString(),
                                         automation::Argument(args, 1)));
    });
    AddMethod("KdGetExtension", 8, [this](auto args) {
        std::array<Variant*, 3> values{};
        // Arguments 2 to 4 are by-reference outputs, null when the caller passed no variable, and
        // KdGetExtension leaves null outputs alone.
        for (size_t i = 0; i < values.size(); ++i) values[i] = lns_access::OutArgument(args, 2 + i);
        Variant* description_out = lns_access::OutArgument(args, 5);
        std::string description;
        const bool found = KdGetExtension(automation::Argument(args, 0),
                                          automation::Argument(args, 1).ToString(), values[0],
                                          values[1], values[2], description_out ? &description : nullptr);
        // The description is copied back only on success, so a failed read leaves the caller's
        // variable unchanged.
        if (found && description_out) *description_out = Variant(description);
        return Variant(found);
    });
    AddMethod("KdSetExtension", 9, [this](auto args) {
        const Variant description = lns_access::OptionalArgument(args, 5);
        return Variant(KdSetExtension(automation::Argument(args, 0),
                                      automation::Argument(args, 1).ToString(),
                                      lns_access::OptionalArgument(args, 2),
                                      lns_access::OptionalArgument(args, 3),
                                      lns_access::OptionalArgument(args, 4),
                                      description.IsMissing() ? kNoDescription : description.ToString()));
    });
    AddMethod("KdRemoveExtension", 10, [this](auto args) {
        return KdRemoveExtension(automation::Argument(args, 0).ToString(),
                                 automation::Argument(args, 1));
    });
}

bool KD_Extension::KdExtensionExists(const std::string& key, const Variant& extensions) {
    // Any error from Item, such as no record with the key, gives false.
    return runtime::ResumeNext([&] { Late(extensions, "Item", {Variant(key)}); }) == 0;
}

bool KD_Extension::KdGetExtension(const Variant& extensions, const std::string& key,
                                  Variant* value1, Variant* value2, Variant* value3,
                                  std::string* description) {
    if (!KdExtensionExists(key, extensions)) return false;
    // Everything is read before any output is set, so a failed read leaves the caller's
    // variables as they were.
    std::array<Variant, 3> values{Variant(""), Variant(""), Variant("")};
    std::string text;
    try {
        const Variant record = Late(extensions, "Item", {Variant(key)});
        for (size_t i = 0; i < values.size(); ++i) {
            try {
                values[i] = Late(record, kValueNames[i]);
            } catch (const runtime::AutomationError& e) {
                if (e.Number == lns::err::BadValue) return false;
                // Any other failure (a value never set) leaves the empty text.
            }
        }
        text = Late(record, "Description").ToString();
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
    const std::array<Variant*, 3> outputs{value1, value2, value3};
    for (size_t i = 0; i < outputs.size(); ++i) {
        if (outputs[i]) *outputs[i] = values[i];
    }
    if (description) *description = text;
    return true;
}

bool KD_Extension::KdSetExtension(const Variant& extensions, const std::string& key,
                                  const Variant& value1, const Variant& value2,
                                  const Variant& value3, const std::string& description) {
    const std::array<const Variant*, 3> values{&value1, &value2, &value3};
    for (const auto* value : values) {
        // Example: a text for value2 that no record can hold gives false before the record is
        // created or value1 is written.
        if (!Fits(*value)) return false;
    }
    // Because of this comparison a caller cannot store a description equal to kNoDescription.
    const bool write_description = description != kNoDescription;
    if (write_description &&
        runtime::ResumeNext([&] { lns::CheckExtensionText(description, "description"); }) != 0) {
        return false;
    }
    try {
        const Variant record = TakeOrAdd(extensions, key, KdExtensionExists(key, extensions));
        auto target = automation::DispatchOf(record);
        for (size_t i = 0; i < values.size(); ++i) {
            // A failing write jumps to the catch and gives false; fields written before it stay
            // written.
            if (Given(*values[i])) target->Let(kValueNames[i], *values[i]);
        }
        if (write_description) target->Let("Description", Variant(description));
        return true;
    } catch (const runtime::EndProgram&) {
        throw;
    } catch (const std::exception&) {
        return false;
    }
}

Variant KD_Extension::KdRemoveExtension(const std::string& key, const Variant& extensions) {
    // A missing record or any other failure is swallowed.
    runtime::ResumeNext([&] { Late(extensions, "Remove", {Variant(key)}); });
    return {};
}

#pragma once

#include <string>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// Reads, writes, tests and removes the extension records of an LNS object (its "Extensions"
// collection, reached late-bound). None of the operations raises.
class KD_Extension : public automation::DispatchTable {
public:
    // The description that stands for "none given": a description equal to it is not written.
    static constexpr const char* kNoDescription = "\xC2\xB6\xC2\xB6\xC2\xB6";  // "¶¶¶"

    KD_Extension();

    bool KdExtensionExists(const std::string& key, const runtime::Variant& extensions);

    // Reads the record into the outputs that are given (null: left out). False, with every
    // output untouched, when there is no record, when the record cannot be read, or when one of
    // its values cannot be read back (written by another program in a layout this one does not
    // know). A value never set reads as an empty text.
    bool KdGetExtension(const runtime::Variant& extensions, const std::string& key,
                        runtime::Variant* value1 = nullptr, runtime::Variant* value2 = nullptr,
                        runtime::Variant* value3 = nullptr, std::string* description = nullptr);

    // Creates the record when there is none, then writes the values that are given and not
    // Empty, and the description unless it is kNoDescription. A value or description that no
    // record can hold (too long, binary) gives False before anything is written. A record that
    // another process adds at the same moment is taken and written, never lost.
    bool KdSetExtension(const runtime::Variant& extensions, const std::string& key,
                        const runtime::Variant& value1 = runtime::Variant::Missing(),
                        const runtime::Variant& value2 = runtime::Variant::Missing(),
                        const runtime::Variant& value3 = runtime::Variant::Missing(),
                        const std::string& description = kNoDescription);

    // Removes the record; a missing record or any failure changes nothing. Always Empty.
    runtime::Variant KdRemoveExtension(const std::string& key, const runtime::Variant& extensions);
};

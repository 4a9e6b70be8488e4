#pragma once

#include <cstdint>
#include <string>

#include "platform/automation/dispatch.h"
#include "platform/runtime/variant.h"

// Component application entries of LNS (the programs a network tool offers for an object) and
// the start of such a program for an object.
class KD_CompApp : public automation::DispatchTable {
public:
    KD_CompApp();

    // Starts the entry's program: creates its registered server through the automation class
    // table (an in-process class or a registered out-of-process server; never a program path
    // from the database), tells it the network, sends it the entry's command with the object
    // path of `lns_object`, and makes it visible. Failures to find the object's network or to
    // create the server reach the caller; the three calls to the server fail silently.
    void KdLaunchComponentApp(const runtime::Variant& component_app,
                              const runtime::Variant& lns_object);

    // Writes the entry of `component_apps` with the same registered server (exact text), class
    // id and command id, adding it first when there is none (not in update-only mode). True in
    // update-only mode, else whether there was an entry to write. Never raises.
    bool KdAddComponentApp(const runtime::Variant& component_apps, const std::string& name,
                           int32_t command_id, int16_t component_class_id, bool is_default,
                           const std::string& registered_server, const std::string& description,
                           const std::string& version, const std::string& manufacturer_id,
                           bool update_comp_app_only = false);
};

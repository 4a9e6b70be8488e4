/*
 * Holds the single PlugInProgram record the host serves; SetProgram replaces it and Program reads
 * it.
 */
#include "framework/host/PlugInProgram.h"

namespace host {

namespace {
PlugInProgram& Current() {
    static PlugInProgram program;
    return program;
}
}  // namespace

void SetProgram(PlugInProgram program) { Current() = std::move(program); }

const PlugInProgram& Program() { return Current(); }

}  // namespace host

#pragma once

#include <string>

// The description of the benchmarks' network: one template of `properties` two-byte
// properties on one object, and `devices` devices of it in subsystem S. With `variables`, the
// template also has that many two-byte variables: a quarter of them the device's own, the rest
// on the object, every tenth with a property of its own.
inline std::string BenchNetworkDescription(int properties, int devices, int variables = 0) {
    std::string text = "subsystem S\ntemplate T program=0123456789ABCDEF\n";
    const int own = variables / 4;
    for (int i = 0; i < own; ++i) {
        text += "device-nv nvoOwn" + std::to_string(i) + " length=2 type=8 value=0," +
                std::to_string(i) + "\n";
    }
    text += "object O\n";
    for (int i = 0; i < properties; ++i) {
        text += "cp P" + std::to_string(i) + " size=2 value=0," + std::to_string(i) + "\n";
    }
    for (int i = own; i < variables; ++i) {
        text += "nv nvo" + std::to_string(i) + " length=2 type=8 value=1," + std::to_string(i) + "\n";
        if (i % 10 == 0) text += "nv-cp nciMax" + std::to_string(i) + " size=2 value=2,0\n";
    }
    for (int d = 0; d < devices; ++d) {
        text += "device D" + std::to_string(d) + " template=T subsystem=S\n";
    }
    return text;
}

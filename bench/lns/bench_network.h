#pragma once

#include <string>

// The description of the benchmarks' network: one template of `properties` two-byte
// properties on one object, and `devices` devices of it in subsystem S.
inline std::string BenchNetworkDescription(int properties, int devices) {
    std::string text = "subsystem S\ntemplate T program=0123456789ABCDEF\nobject O\n";
    for (int i = 0; i < properties; ++i) {
        text += "cp P" + std::to_string(i) + " size=2 value=0," + std::to_string(i) + "\n";
    }
    for (int d = 0; d < devices; ++d) {
        text += "device D" + std::to_string(d) + " template=T subsystem=S\n";
    }
    return text;
}

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/device.h"

namespace lns {

// What can be made to fail on a simulated device. The failures are rows of the network
// database, so a test or lnsnet in another process can set them.
// CpRead fails the reads of a device's property (its writes go on); ImageLoad fails the first
// step of an application image load, ImageFinish the second.
enum class FaultKind { CpRead, CpWrite, NvRead, NvWrite, TypeChange, ImageLoad, ImageFinish };

std::string_view FaultKindName(FaultKind kind);  // "cp-read", "cp-write", "nv-read", ...
std::optional<FaultKind> ParseFaultKind(std::string_view name);

struct Fault {
    FaultKind kind;
    std::string object;   // the property or variable name; empty for every one
    int32_t error = 0;    // the number raised; 0 gives the kind's own number
};

// A device that does not answer fails its test and every value read or write.
void SetAnswering(const AppDevice& device, bool answering);
bool IsAnswering(const AppDevice& device);
void SetDeviceState(const AppDevice& device, int16_t state);
void SetNeuronId(const AppDevice& device, std::string_view neuron_id);

void InjectFault(const AppDevice& device, const Fault& fault);
// Clears the failures of one kind, or all of them.
void ClearFaults(const AppDevice& device, std::optional<FaultKind> kind = std::nullopt);
std::vector<Fault> Faults(const AppDevice& device);

}  // namespace lns

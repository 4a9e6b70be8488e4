#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/lns/object.h"

namespace lns {

// A network described in the readable, line-based form that lnsnet reads (docs/lnsnet.md).

struct CpDesc {
    std::string name;
    int32_t element_length = 1;
    int32_t dimension = 1;
    int32_t scope = 0;
    int32_t type_index = 0;
    std::string format = "UNSIGNED";
    std::vector<uint8_t> value;  // element_length * dimension bytes
};

struct FieldDesc {
    std::string name;
    int32_t offset = 0;
    int32_t length = 1;
    bool is_signed = false;
};

struct NvDesc {
    std::string name;
    int16_t type_id = 0;
    int32_t length = 1;
    bool changeable = false;
    std::string format = "UNSIGNED";
    std::vector<uint8_t> value;
    std::vector<FieldDesc> fields;
    std::vector<CpDesc> cps;
};

struct LmoDesc {
    std::string name;
    int32_t index = 0;
    int32_t type = 0;
    std::vector<CpDesc> cps;
    std::vector<NvDesc> nvs;
};

struct TemplateDesc {
    std::string name;
    std::string program_id;
    std::string manufacturer;
    std::vector<CpDesc> cps;   // the device's own
    std::vector<NvDesc> nvs;   // the device's own
    std::vector<LmoDesc> lmos;
};

struct DeviceDesc {
    std::string name;
    std::string template_name;
    std::vector<std::string> subsystems;
    std::string neuron_id;
    std::string channel;
    int32_t subnet = 0;
    int32_t node = 0;
    int16_t state = 4;
    int32_t firmware = 0;
    bool answering = true;
};

// An initial value of one device's property or variable; object "-" is the device itself.
struct ValueDesc {
    std::string device;
    std::string object;
    std::string name;
    std::vector<uint8_t> value;
};

struct NetworkDescription {
    std::string domain_id;
    bool on_net = true;
    std::vector<std::string> channels;
    std::vector<std::string> subsystems;  // paths below the system, "." between names
    std::map<int16_t, int32_t> nv_type_lengths;
    std::vector<TemplateDesc> templates;
    std::vector<DeviceDesc> devices;
    std::vector<ValueDesc> values;
};

// A description that cannot be read: the line (from 1) and the reason.
class DescriptionError : public std::runtime_error {
public:
    DescriptionError(int line, const std::string& reason);
    int line;
    std::string reason;
};

// Reads a description; every fault of the text, also one that only shows against an earlier
// line (an unknown template, a value of the wrong length), raises DescriptionError.
NetworkDescription ParseDescription(std::string_view text);

// Creates the network `name` in the server's folder from a description, all at once (see
// ObjectServer::MakeNetworkDb): after any failure, or a kill at any moment, there is no network
// or the whole one. With `replace` a network of that name is replaced.
std::shared_ptr<Network> CreateNetwork(ObjectServer& server, std::string_view name,
                                       const NetworkDescription& description,
                                       bool replace = false);

}  // namespace lns

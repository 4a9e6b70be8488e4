// The switch plug-in's table files are installed by another program and may be edited by hand.
// Whatever they hold, the reading rules and the controller module's and radio receiver's queries
// answer or raise an AutomationError (6 for a number that does not fit, 9 for the default of an
// empty list); never a crash.
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "fuzz/inifile/fuzz_home.h"
#include "libs/inifile/vq_inifil.h"
#include "libs/pluginutils/table_files.h"
#include "platform/runtime/errors.h"
#include "plugins/switch/cQD16.h"
#include "plugins/switch/cRadioReceiver.h"
#include "plugins/switch/rf_sender_table.h"

namespace {

template <class F>
void Try(F&& query) {
    try {
        query();
    } catch (const runtime::AutomationError&) {
        // a clear error is an answer
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto path = FuzzFolder() / "QD16.ini";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
    VQ_IniFil table;
    table.IniFilename(path.string());

    // The events asked for come from the first bytes, so that the fuzzer reaches the keys.
    runtime::Collection events;
    for (size_t i = 0; i < size && i < 3; ++i) events.Add(runtime::Variant(int16_t{static_cast<int8_t>(data[i])}));
    Try([&] { table_files::SupportedNvTypesOutputBySwitchEvents(table, events); });
    Try([&] {
        const auto list = table_files::ReadList(table, "SwitchEvents", "OutputNvTypesBySwitchEvent_1",
                                                table_files::ListItems::Numbers);
        table_files::ElementExists(*list, runtime::Variant(int16_t{3}));
        table_files::DefaultOf(*list);
    });
    Try([&] {
        const std::string scalar = table_files::ReadScalar(table, "Modules", "Type");
        table_files::ByteOf(scalar);
        table_files::IntegerOf(scalar);
        table_files::LongOf(scalar);
    });
    // The same text as the radio sender table: every sender type and its first channels.
    Try([&] {
        const auto names = rf_senders::GetRfSenderTypeNames(table);
        for (const auto& name : *names) {
            Try([&] { rf_senders::GetRfSenderTypeIndex(table, name); });
            Try([&] { rf_senders::GetRfSenderFilterOrg(table, name); });
            Try([&] { rf_senders::GetRfLearnBitPosition(table, name); });
            Try([&] { rf_senders::GetRfSenderDesc(table, name, 1000); });
            for (uint8_t channel = 0; channel < 3; ++channel) {
                Try([&] { rf_senders::GetRfChannelType(table, name, channel); });
                Try([&] { rf_senders::GetRfChannelTimout(table, name, channel); });
                Try([&] { rf_senders::GetRfChannelLinearValueSetting(table, name, channel, channel); });
                Try([&] { rf_senders::RfChannelSupportsFpt(table, name, channel, "41001", 2, true); });
            }
        }
    });
    for (uint8_t index = 0; index < 3; ++index) {
        Try([&] { rf_senders::IsLearnBitSet(table, 0x55, 0xAA, 0x0F, 0xF0, index); });
    }
    table_files::TableDirectory(text, "/opt/torva", "devhost");

    // The same text as either table, asked about the profiles and types its first bytes name.
    const int32_t profile = size > 3 ? 21200 + data[3] % 4 : 21201;
    const auto number = [&](size_t at) { return static_cast<int16_t>(at < size ? data[at] % 128 : 95); };
    cQD16 qd16(path.string());
    qd16.FptIndex(profile);
    qd16.ExpertMode = size > 4 && data[4] % 2 == 1;
    const auto module = static_cast<eKivonModuleType>(size > 5 ? data[5] % 22 : 0);
    Try([&] { qd16.SupportedModuleTypes(); });
    Try([&] { qd16.ModuleChannelSupportsFpt(module, number(6) % 20, std::to_string(profile)); });
    Try([&] { qd16.DefaultFptByModuleType(module); });
    Try([&] { qd16.SupportsDimmingByModuleType(module); });
    Try([&] { qd16.DefaultNvTypeOutputBySwitchEvents(events); });
    Try([&] { qd16.DefaultNvTypePrimeInputByOutputNvType(number(7)); });
    Try([&] { qd16.DefaultNvTypeSecInputByOutputNvTypeAll(number(7)); });
    Try([&] { qd16.DefaultSecInputPriorityByNvTypes(number(8), number(7)); });
    Try([&] { qd16.DefaultSecInputPriorityByFptIndex(profile); });
    Try([&] { qd16.DefaultNvTypeOutput(); });
    Try([&] { qd16.NvTypesCombiIsValidBySwitchEvents(events, number(9) % 8, number(10), number(8), number(7)); });
    Try([&] { qd16.SupportedNvTypesSecInputByOutputNvTypeAll(number(7)); });
    Try([&] { qd16.SupportedPrioritiesSecInputByNvTypes(number(8), number(7)); });
    Try([&] { qd16.SecInputNvTypePriorityOutputNvTypeCombiIsValid(number(8), number(9) % 8, number(7)); });
    Try([&] { qd16.SupportedNvTypesPrimeInputByOutputNvType(number(7)); });
    Try([&] { qd16.UsedChannelsByModuleTypeAndSupportedFpt(module, std::to_string(profile)); });

    cRadioReceiver radio(path.string(), path.string());
    radio.FptIndex(profile);
    Try([&] { radio.DefaultInputUseByNvTypes(number(8), number(7)); });
    Try([&] { radio.DefaultInputUseByFptIndex(profile); });
    Try([&] { radio.DefaultNvTypeInputByOutputNvType(number(7)); });
    Try([&] { radio.SupportedNvUsageTypesInput(); });
    Try([&] { radio.UsedRfChannelsBySupportedFpt(std::to_string(profile)); });
    Try([&] { radio.DefaultNvTypeOutputBySwitchEvents(events); });
    Try([&] { radio.SupportedInputUsesByNvTypes(number(8), number(7)); });
    Try([&] { radio.InputNvTypeUseOutputNvTypeCombiIsValid(number(8), number(9) % 6 - 1, number(7)); });
    Try([&] { radio.SupportedNvTypesInputByOutputNvType(number(7)); });
    Try([&] { radio.NvTypesCombiIsValidBySwitchEvents(events, number(9) % 6 - 1, number(8), number(7)); });
    table_files::LastKeyRead();
    return 0;
}

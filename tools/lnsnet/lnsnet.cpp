/*
 * Parses an lnsnet command line and carries out one command on a network. Run splits the arguments
 * into a command name, positional arguments and options, stores where networks come from in the
 * shared Where, checks the argument count against the Command table, and then calls the command's
 * function. Every network command opens its network through Server and OpenNetwork, which read
 * that Where, so Run must set it before any command runs. Device commands find the device with
 * FindDevice and the property or variable with FindTarget. Run turns each failure into an exit
 * status: kUsage for the command line, kRefused for the network.
 */
#include "tools/lnsnet/lnsnet.h"

#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include "platform/files/read_whole.h"
#include "platform/lns/description.h"
#include "platform/lns/lns.h"
#include "platform/lns/simulation.h"
#include "platform/lns/typed_format.h"
#include "platform/lns/value_format.h"
#include "platform/lns/xif_importer.h"
#include "platform/pgstore/server_address.h"
#include "platform/registry/registry.h"
#include "tools/lnsnet/launch.h"
#include "tools/lnsnet/listing.h"

namespace lnsnet {

namespace {

// Printed to err when there are no arguments at all, and to out when help is asked for as the
// command.
constexpr const char* kUsageText =
    "usage: lnsnet COMMAND [ARGUMENTS]   (lnsnet COMMAND --help for one command)\n"
    "commands:\n"
    "  create   make a network from a description file\n"
    "  import   add a device template from a device interface file (XIF)\n"
    "  list     show a network's objects and values\n"
    "  get      read a property or variable of a device\n"
    "  set      write a property or variable of a device\n"
    "  answer   let a device answer or fall silent\n"
    "  fault    make an operation of a device fail\n"
    "  clear    take failures of a device away\n"
    "  launch   start the plug-in registered for a command on an object\n"
    "  server   show or set the database server of the remote connection modes\n"
    "Networks live in $TORVA_HOME/lns. Every command but launch takes them from a database\n"
    "server instead with --server CONNECTION (\"host=... port=... dbname=... user=...\", no\n"
    "password: it comes from the PostgreSQL password file or PGPASSWORD) or with --remote\n"
    "(the server of the remote connection modes, HKEY_LOCAL_MACHINE\\SOFTWARE\\Torva\\LNS\n"
    "\"Server\").\n";

// A command line that cannot be carried out as written.
struct UsageError {
    // Printed after "lnsnet COMMAND: "; Run makes the exit status kUsage.
    std::string text;
};

// One row of the command table. Run checks the count of positional arguments against min_args and
// max_args before run is called, so run may index a[0] up to a[min_args - 1] without a check.
struct Command {
    // Shown for --help, and after an unknown option, a missing option value or a wrong argument
    // count.
    std::string help;
    size_t min_args, max_args;
    std::function<int(const std::vector<std::string>&, const std::map<std::string, std::string>&,
                      std::ostream&)>
        run;
};

// Where the networks of the running command are: this computer's folder, or a server.
struct Where {
    bool remote = false;                 // the server of the registry values
    std::optional<std::string> server;   // a connection string given on the command line
};
// A function-local static, so Run (which writes it) and Server (which reads it) share one value.
// Run overwrites the whole value on each call, so options from an earlier Run do not carry over.
Where& NetworksWhere() {
    static Where where;
    return where;
}

// --server is chosen before --remote, and the local store is used when neither is given. Run
// refuses the two together anyway. Each call makes and opens a new object server.
std::shared_ptr<lns::ObjectServer> Server() {
    const Where& where = NetworksWhere();
    auto server = where.server   ? lns::ObjectServer::CreateOnServer(pgstore::ServerAddress(*where.server))
                  : where.remote ? lns::ObjectServer::CreateOnServer(pgstore::ConfiguredServer())
                                 : lns::ObjectServer::Create();
    server->Open();
    return server;
}

// Opens a fresh object server on every call.
std::shared_ptr<lns::Network> OpenNetwork(const std::string& name) {
    return Server()->Networks()->Item(name);
}

// Depth first: a subsystem's own devices come before those of its nested subsystems, each in the
// order All gives.
void CollectDevices(lns::Subsystems& subsystems,
                    std::vector<std::shared_ptr<lns::AppDevice>>& devices) {
    for (const auto& sub : subsystems.All()) {
        for (const auto& device : sub->AppDevices()->All()) devices.push_back(device);
        auto nested = sub->Subsystems();
        CollectDevices(*nested, devices);
    }
}

// A device by name anywhere in the network.
std::shared_ptr<lns::AppDevice> FindDevice(lns::Network& network, const std::string& name) {
    // Only the subsystems of system 1 are searched. The first device whose name matches, ignoring
    // case, wins in CollectDevices' order.
    std::vector<std::shared_ptr<lns::AppDevice>> devices;
    auto subsystems = network.Systems()->Item(1)->Subsystems();
    CollectDevices(*subsystems, devices);
    for (const auto& device : devices) {
        if (lns::EqualNoCase(device->Name(), name)) return device;
    }
    // Fail does not return here, so the function needs no return after it.
    lns::Fail(lns::err::ObjectNotFound, "No device named \"" + name + "\"");
}

// The property or variable NAME of OBJECT ("-" for the device itself).
struct Target {
    // FindTarget fills exactly one of the two; the other stays null.
    std::shared_ptr<lns::ConfigProperty> cp;
    std::shared_ptr<lns::NetworkVariable> nv;
};

// OBJECT "-" searches the device's own properties and variables. Any other OBJECT names a LonMark
// object, matched ignoring case.
Target FindTarget(lns::AppDevice& device, const std::string& object, const std::string& name) {
    std::shared_ptr<lns::ConfigProperties> cps;
    std::shared_ptr<lns::NetworkVariables> nvs;
    if (object == "-") {
        cps = device.Interface()->ConfigProperties();
        nvs = device.Interface()->NetworkVariables();
    } else {
        std::shared_ptr<lns::LonMarkObject> lmo;
        // The loop does not stop at a match, so when two objects share a name the later one is
        // used.
        for (const auto& candidate : device.Interface()->LonMarkObjects()->All()) {
            if (lns::EqualNoCase(candidate->Name(), object)) lmo = candidate;
        }
        if (!lmo) {
            lns::Fail(lns::err::ObjectNotFound, "No LonMark object named \"" + object + "\" in device \"" +
                                                    device.Name() + "\" (\"-\" names the device's own)");
        }
        cps = lmo->ConfigProperties();
        nvs = lmo->NetworkVariables();
    }
    // Properties are searched before variables, so a property and a variable with the same name
    // resolve to the property.
    for (const auto& cp : cps->All()) {
        if (lns::EqualNoCase(cp->Name(), name)) return {cp, nullptr};
    }
    for (const auto& nv : nvs->All()) {
        if (lns::EqualNoCase(nv->Name(), name)) return {nullptr, nv};
    }
    lns::Fail(lns::err::ObjectNotFound, "No property or variable \"" + name + "\" in \"" + object + "\"");
}

// A format the command line names; one that does not exist is a fault of the command line.
std::string Format(const std::map<std::string, std::string>& options) {
    // --raw wins over --format when both are given. An empty result means no format was named, and
    // callers keep the object's own format.
    if (options.count("--raw")) return "RAW";
    auto it = options.find("--format");
    if (it == options.end()) return {};
    if (!lns::FindFormat(it->second)) {
        throw UsageError{"unknown format \"" + it->second + "\"; the formats are " + lns::FormatNames()};
    }
    return it->second;
}

// Descriptions are small; a larger file is not one (and /dev/zero would never end).
constexpr size_t kMostDescriptionBytes = 64 * 1024 * 1024;

// Any failure to read, including a file over the limit, becomes a UsageError, so the exit status
// is 2. The limit shows in the message as 64 * 1024 * 1024 / (1024 * 1024) = 64 MB.
std::string ReadFile(const std::string& file) {
    std::string bytes;
    if (const auto error = files::ReadWhole(file, kMostDescriptionBytes, bytes)) {
        if (error == std::errc::file_too_large) {
            throw UsageError{"\"" + file + "\" is larger than " +
                             std::to_string(kMostDescriptionBytes / (1024 * 1024)) +
                             " MB and cannot be a description"};
        }
        throw UsageError{"cannot read \"" + file + "\" (" + error.message() + ")"};
    }
    return bytes;
}

int Create(const std::vector<std::string>& a, const std::map<std::string, std::string>& o,
           std::ostream& out) {
    // The description is parsed before a server is opened. A malformed file therefore fails with a
    // DescriptionError, and Run reports it with its line, before any network is touched.
    const auto description = lns::ParseDescription(ReadFile(a[1]));
    auto server = Server();
    const bool replace = o.count("--replace") > 0;
    std::shared_ptr<lns::Network> network;
    try {
        network = lns::CreateNetwork(*server, a[0], description, replace);
    } catch (const runtime::AutomationError& e) {
        // Only a duplicate name without --replace is reworded, to point at --replace. Any other
        // failure, or a duplicate while replacing, is rethrown unchanged.
        if (replace || e.Number != lns::err::DuplicateName) throw;
        lns::Fail(lns::err::DuplicateName, "A network named \"" + a[0] +
                                               "\" exists already; give --replace to make it anew");
    }
    out << "created network " << network->Name() << "\n";
    return kOk;
}

// A file the importer cannot read or take is the command line's fault (exit 2); a name the
// network holds already, or a refusal of the database, is the network's (exit 1).
int Import(const std::vector<std::string>& a, const std::map<std::string, std::string>& o,
           std::ostream& out) {
    // Without --name, the template is named after the file's stem, so "panels/vav.xif" gives
    // "vav".
    const std::string name = o.count("--name") ? o.at("--name") : std::filesystem::path(a[1]).stem().string();
    // Reached with an empty --name value, or with a path whose stem is empty.
    if (name.empty()) throw UsageError{"--name takes the template's name"};
    auto network = OpenNetwork(a[0]);
    auto templates = network->Systems()->Item(1)->TemplateLibrary()->DeviceTemplates();
    lns::XifImporter importer;
    std::shared_ptr<lns::DeviceTemplate> imported;
    // The importer's result decides the exit status. A file it cannot read or take is a
    // UsageError; a taken name or any other result goes through Fail.
    switch (importer.ImportDeviceTemplate(templates, name, a[1], imported)) {
        case lns::XifImporter::kImported: break;
        case lns::XifImporter::kFileNotReadable: throw UsageError{"cannot read \"" + a[1] + "\""};
        case lns::XifImporter::kNotXif: throw UsageError{a[1] + ": " + importer.LastError};
        case lns::XifImporter::kNameTaken:
            lns::Fail(lns::err::DuplicateName, "The network holds a device template named \"" + name +
                                               "\" already; give another with --name");
        // Any other result carries the importer's LastError as the message.
        default: lns::Fail(lns::err::WriteRefused, importer.LastError);
    }
    out << "imported device template " << imported->Name() << " (program id " << imported->ProgramId()
        << ")\n";
    return kOk;
}

// Without a network name it prints the network names one per line; with one it prints the full
// listing.
int List(const std::vector<std::string>& a, const std::map<std::string, std::string>&,
         std::ostream& out) {
    if (a.empty()) {
        for (const auto& name : Server()->Networks()->Names()) out << name << "\n";
        return kOk;
    }
    auto network = OpenNetwork(a[0]);
    ListNetwork(*network, out);
    return kOk;
}

int Get(const std::vector<std::string>& a, const std::map<std::string, std::string>& o,
        std::ostream& out) {
    auto network = OpenNetwork(a[0]);
    auto target = FindTarget(*FindDevice(*network, a[1]), a[2], a[3]);
    // The format is checked only after the device and target are found, so a missing device is
    // reported before an unknown format.
    const std::string format = Format(o);
    if (target.cp) {
        // A property takes the format through SetFormatSpec before it is read. A variable, below,
        // is instead read raw and formatted here.
        if (!format.empty()) target.cp->SetFormatSpec(format);
        out << target.cp->Value() << "\n";
    } else {
        if (format.empty()) {
            out << target.nv->Value() << "\n";
        } else {
            // A format for this read only: the variable's own format stays.
            lns::ParseFormat(format);  // an unknown name is refused
            // The raw text is parsed into bytes and formatted with the variable's length and type
            // id, without calling the variable's SetFormatSpec.
            const auto bytes = lns::ParseRaw(target.nv->RawValue());
            out << lns::FormatVariable(bytes, target.nv->Length(), format, target.nv->TypeId()) << "\n";
        }
    }
    return kOk;
}

int Set(const std::vector<std::string>& a, const std::map<std::string, std::string>& o,
        std::ostream&) {
    auto network = OpenNetwork(a[0]);
    auto target = FindTarget(*FindDevice(*network, a[1]), a[2], a[3]);
    const std::string format = Format(o);
    if (target.cp) {
        if (!format.empty()) target.cp->SetFormatSpec(format);
        target.cp->SetValue(a[4]);
    } else if (format.empty()) {
        target.nv->SetValue(a[4]);
    } else {
        // A format for this write only: the variable's own format stays.
        const lns::ValueFormat parsed = lns::ParseFormat(format);
        // A Typed format uses the standard type node for the variable's type id. When there is
        // none, the value is parsed as bytes in the parsed format, sized by the variable's length.
        const auto* type = parsed == lns::ValueFormat::Typed ? lns::StandardTypeNode(target.nv->TypeId()) : nullptr;
        const auto bytes = type ? lns::ParseTyped(a[4], *type)
                                : lns::ParseBytes(a[4], target.nv->Length(), target.nv->Length(), parsed);
        // The bytes go back into raw text and are written through SetRawValue, so the variable's
        // own format stays unchanged.
        target.nv->SetRawValue(lns::FormatRaw(bytes));
    }
    return kOk;
}

int Answer(const std::vector<std::string>& a, const std::map<std::string, std::string>&,
           std::ostream&) {
    // Only exactly "yes" or "no" is accepted, case-sensitive, and this is checked before a network
    // is opened.
    if (a[2] != "yes" && a[2] != "no") throw UsageError{"answer takes yes or no"};
    auto network = OpenNetwork(a[0]);
    lns::SetAnswering(*FindDevice(*network, a[1]), a[2] == "yes");
    return kOk;
}

// stoll with base 0 takes decimal, 0x hexadecimal and a leading-0 octal. Trailing characters such
// as "12abc" are refused because used != size. A parse exception is swallowed, so that the message
// below is shown instead.
int32_t ErrorNumber(const std::string& text) {
    try {
        size_t used = 0;
        const long long n = std::stoll(text, &used, 0);
        // Values from INT32_MIN to UINT32_MAX are accepted, and those above INT32_MAX wrap through
        // uint32_t. For example 0x80004005 = 2147500037 becomes 2147500037 - 4294967296 =
        // -2147467259.
        if (used == text.size() && n >= INT32_MIN && n <= UINT32_MAX) {
            return static_cast<int32_t>(static_cast<uint32_t>(n));
        }
    } catch (const std::exception&) {
    }
    throw UsageError{"--error takes a number (decimal or 0x...), not \"" + text + "\""};
}

lns::FaultKind FaultKindOf(const std::string& text) {
    const auto kind = lns::ParseFaultKind(text);
    if (!kind) throw UsageError{"unknown failure kind \"" + text + "\""};
    return *kind;
}

// Whether the device has a property or variable of that name: of its own, of an object, or
// of a variable.
bool HasPropertyOrVariable(lns::AppDevice& device, const std::string& name) {
    // Case-insensitive search of one collection.
    const auto named = [&](const auto& items) {
        for (const auto& item : items->All()) {
            if (lns::EqualNoCase(item->Name(), name)) return true;
        }
        return false;
    };
    // An object's scope covers its properties, its variables, and the properties of each of its
    // variables.
    const auto within = [&](const auto& cps, const auto& nvs) {
        if (named(cps) || named(nvs)) return true;
        for (const auto& nv : nvs->All()) {
            if (named(nv->ConfigProperties())) return true;
        }
        return false;
    };
    const auto own = device.Interface();
    // The device's own scope first, then each LonMark object's.
    if (within(own->ConfigProperties(), own->NetworkVariables())) return true;
    for (const auto& lmo : own->LonMarkObjects()->All()) {
        if (within(lmo->ConfigProperties(), lmo->NetworkVariables())) return true;
    }
    return false;
}

int Fault(const std::vector<std::string>& a, const std::map<std::string, std::string>& o,
          std::ostream&) {
    // The kind is parsed before a network is opened, so an unknown kind costs no connection.
    // Without --object the object name is empty and the error number is 0 unless --error gives
    // one.
    lns::Fault fault{FaultKindOf(a[2]), o.count("--object") ? o.at("--object") : "", 0};
    if (o.count("--error")) fault.error = ErrorNumber(o.at("--error"));
    auto network = OpenNetwork(a[0]);
    auto device = FindDevice(*network, a[1]);
    // A failure on a name the device lacks would never fire.
    if (!fault.object.empty() && !HasPropertyOrVariable(*device, fault.object)) {
        lns::Fail(lns::err::ObjectNotFound, "Device \"" + device->Name() + "\" has no property or variable named \"" +
                                                fault.object + "\"");
    }
    lns::InjectFault(*device, fault);
    return kOk;
}

int Clear(const std::vector<std::string>& a, const std::map<std::string, std::string>&,
          std::ostream&) {
    std::optional<lns::FaultKind> kind;
    // Without KIND the optional stays empty and ClearFaults gets no kind.
    if (a.size() > 2) kind = FaultKindOf(a[2]);
    auto network = OpenNetwork(a[0]);
    lns::ClearFaults(*FindDevice(*network, a[1]), kind);
    return kOk;
}

int LaunchCommand(const std::vector<std::string>& a, const std::map<std::string, std::string>&,
                  std::ostream& out) {
    // The whole string must be parsed by from_chars in decimal; hexadecimal and trailing
    // characters are refused. The empty string is refused by its own check.
    int32_t command = 0;
    const char* end = a[1].data() + a[1].size();
    if (a[1].empty() || std::from_chars(a[1].data(), end, command).ptr != end) {
        throw UsageError{"COMMAND takes a command id, not \"" + a[1] + "\""};
    }
    return Launch(a[0], command, out);
}

// The registry value is the one place the plug-ins' remote modes read; it is checked before it
// is written, so that a string holding a password never reaches the registry.
int ServerSetting(const std::vector<std::string>& a, const std::map<std::string, std::string>&,
                  std::ostream& out) {
    // Without an argument it prints the server the remote modes are configured to use.
    if (a.empty()) {
        out << pgstore::ConfiguredServer().Connection() << "\n";
        return kOk;
    }
    // The address is built first, so a string that ServerAddress refuses throws before the
    // registry is written. The value written is address.Connection(), not the argument as typed.
    const pgstore::ServerAddress address(a[0]);
    registry::WriteValue(registry::Hive::LocalMachine, pgstore::kSettingsKey, pgstore::kServerValue,
                         address.Connection());
    out << "remote connection modes use the server at " << address.Describe() << "\n";
    return kOk;
}

const std::map<std::string, Command>& Commands() {
    // Built once, on the first call. The help texts of get and set include lns::FormatNames() as
    // it is at that moment. Names are looked up exactly, so commands are case-sensitive.
    static const std::map<std::string, Command> commands{
        {"create",
         {"usage: lnsnet create NETWORK FILE [--replace]\n"
          "Makes the network NETWORK from the description FILE (docs/lnsnet.md).\n"
          "  --replace  replace a network of that name (refused while another program\n"
          "             is changing it)\n"
          "A fault in the file names its line; the exit status is then 2.\n",
          2, 2, Create}},
        {"import",
         {"usage: lnsnet import NETWORK FILE [--name TEMPLATE]\n"
          "Adds the device template of the device interface file FILE (a text XIF, as\n"
          "interface compilers write it) to NETWORK, named TEMPLATE or after the file.\n"
          "A fault in the file names its line; the exit status is then 2.\n",
          2, 2, Import}},
        {"list",
         {"usage: lnsnet list [NETWORK]\n"
          "Without NETWORK: the names of the networks. With it: its subsystems, devices\n"
          "(with their failures), LonMark objects (with their object paths), properties and\n"
          "variables with values. A value the device does not give (it does not answer, or\n"
          "its read fails) is shown as <the reason>.\n",
          0, 1, List}},
        {"get",
         {"usage: lnsnet get NETWORK DEVICE OBJECT NAME [--raw | --format FORMAT]\n"
          "Prints the value of property or variable NAME of LonMark object OBJECT of DEVICE\n"
          "(OBJECT - for the device's own). Formats: " + lns::FormatNames() + ".\n"
          "A device that does not answer, or whose read fails, makes it fail (exit status 1).\n",
          4, 4, Get}},
        {"set",
         {"usage: lnsnet set NETWORK DEVICE OBJECT NAME VALUE [--raw | --format FORMAT]\n"
          "Writes VALUE (in the object's format, or the one given; RAW is bytes 0-255\n"
          "separated by tabs). A monitored variable reports the change to the plug-in.\n"
          "Formats: " + lns::FormatNames() + ".\n",
          5, 5, Set}},
        {"answer",
         {"usage: lnsnet answer NETWORK DEVICE yes|no\n"
          "A device that does not answer fails its test and every read or write.\n",
          3, 3, Answer}},
        {"fault",
         {"usage: lnsnet fault NETWORK DEVICE KIND [--object NAME] [--error NUMBER]\n"
          "Makes an operation of DEVICE fail. KIND: cp-read cp-write nv-read nv-write\n"
          "type-change image-load image-finish. --object limits it to one property or\n"
          "variable; --error gives the error number raised (decimal or 0x...).\n",
          3, 3, Fault}},
        {"clear",
         {"usage: lnsnet clear NETWORK DEVICE [KIND]\n"
          "Takes the failures of DEVICE away (only those of KIND when given).\n",
          2, 3, Clear}},
        {"launch",
         {"usage: lnsnet launch OBJECTPATH COMMAND\n"
          "Plays the network tool: starts the plug-in registered for command id COMMAND on\n"
          "the LonMark object OBJECTPATH (network\\system\\subsystem\\device\\object), hands\n"
          "it the command and waits until its window is closed.\n",
          2, 2, LaunchCommand}},
        {"server",
         {"usage: lnsnet server [CONNECTION]\n"
          "Without CONNECTION: the connection string of the database server that the remote\n"
          "connection modes (1 and 2) open. With it: sets that server, for example\n"
          "\"host=dbserver port=5432 dbname=torva user=integrator\". A string holding a\n"
          "password is refused: the password belongs in ~/.pgpass (or PGPASSFILE, PGPASSWORD).\n",
          0, 1, ServerSetting}},
    };
    return commands;
}

// Options that take a value; the others are flags.
bool TakesValue(const std::string& option) {
    return option == "--format" || option == "--object" || option == "--error" ||
           option == "--server" || option == "--name";
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsageText;
        return kUsage;
    }
    // Help as the command is recognised only in the first position.
    if (args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
        out << kUsageText;
        return kOk;
    }
    const auto& commands = Commands();
    const auto it = commands.find(args[0]);
    if (it == commands.end()) {
        err << "lnsnet: unknown command \"" << args[0] << "\"\n" << kUsageText;
        return kUsage;
    }
    const Command& command = it->second;
    std::vector<std::string> positional;
    std::map<std::string, std::string> options;
    // --help after the command name prints that command's help and ends at once. Arguments after
    // it are not checked, and the argument count is not checked either.
    for (size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            out << command.help;
            return kOk;
        }
        // A bare "--" and single-dash words count as positional arguments. A repeated option keeps
        // its last value, because the map entry is overwritten.
        if (arg.rfind("--", 0) == 0 && arg.size() > 2) {
            if (TakesValue(arg)) {
                if (i + 1 >= args.size()) {
                    err << "lnsnet " << args[0] << ": " << arg << " needs a value\n" << command.help;
                    return kUsage;
                }
                options[arg] = args[++i];
            } else if (arg == "--raw" || arg == "--replace" || arg == "--remote") {
                options[arg] = "";
            } else {
                err << "lnsnet " << args[0] << ": unknown option " << arg << "\n" << command.help;
                return kUsage;
            }
            continue;
        }
        positional.push_back(arg);
    }
    // Set before the checks below. Where a check fails, no command runs, so the value stored is
    // never used.
    NetworksWhere() = {options.count("--remote") > 0, std::nullopt};
    if (auto server = options.find("--server"); server != options.end()) {
        NetworksWhere().server = server->second;
    }
    // launch and server do not open networks through Server, so location options make no sense for
    // them and are refused.
    if ((args[0] == "launch" || args[0] == "server") &&
        (options.count("--remote") || options.count("--server"))) {
        err << "lnsnet " << args[0] << ": --server and --remote are for the commands on networks\n";
        return kUsage;
    }
    if (options.count("--remote") && options.count("--server")) {
        err << "lnsnet " << args[0] << ": give --server or --remote, not both\n";
        return kUsage;
    }
    // Only positional arguments count; options and their values have been taken out already.
    if (positional.size() < command.min_args || positional.size() > command.max_args) {
        err << "lnsnet " << args[0] << ": wrong number of arguments\n" << command.help;
        return kUsage;
    }
    // A UsageError or DescriptionError is the command line's fault and gives kUsage. An
    // AutomationError or any other std::exception is the network's and gives kRefused.
    try {
        return command.run(positional, options, out);
    } catch (const UsageError& e) {
        err << "lnsnet " << args[0] << ": " << e.text << "\n";
        return kUsage;
    } catch (const lns::DescriptionError& e) {
        // For create and import the second positional argument is the file, so the message names
        // the file and the line of the fault.
        err << "lnsnet " << args[0] << ": " << (positional.size() > 1 ? positional[1] : "") << ": line " << e.line
            << ": " << e.reason << "\n";
        return kUsage;
    } catch (const runtime::AutomationError& e) {
        err << "lnsnet " << args[0] << ": " << e.Description << "\n";
        return kRefused;
    } catch (const std::exception& e) {
        err << "lnsnet " << args[0] << ": " << e.what() << "\n";
        return kRefused;
    }
}

}  // namespace lnsnet

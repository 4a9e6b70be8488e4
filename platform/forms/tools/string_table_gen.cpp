// Turns a string table's text form into C++ source: a sorted array of entries and a function
// that returns the table. Run by the build (torva_string_table); a bad file fails the build with
// the line that is wrong.
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "platform/forms/string_table.h"
#include "platform/runtime/errors.h"

namespace {

// A C++ string literal holding exactly these bytes (octal escapes for everything outside
// printable ASCII, so the source is plain ASCII whatever the text holds).
std::string Literal(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 0x20 && c < 0x7F && c != '?') {
            out += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\%03o", c);
            out += buffer;
        }
    }
    return out + "\"";
}

bool IsIdentifier(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: string_table_gen <table.txt> <name> <out.cpp> <out.h>\n";
        return 2;
    }
    const std::string input = argv[1], name = argv[2], source = argv[3], header = argv[4];
    if (!IsIdentifier(name)) {
        std::cerr << "string_table_gen: " << name << " is not a C++ identifier\n";
        return 2;
    }
    std::ifstream in(input, std::ios::binary);
    if (!in) {
        std::cerr << input << ": cannot be read\n";
        return 1;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::vector<std::pair<int32_t, std::string>> entries;
    try {
        entries = forms::ParseStringTable(buffer.str());
    } catch (const runtime::AutomationError& e) {
        std::cerr << input << ": " << e.Description << "\n";
        return 1;
    }

    std::ofstream h(header);
    h << "#pragma once\n\n#include \"platform/forms/string_table.h\"\n\n"
      << "namespace string_tables {\nconst forms::StringTable& " << name << "();\n}\n";
    std::ofstream cpp(source);
    cpp << "#include \"string_tables/" << name << ".h\"\n\nnamespace string_tables {\nnamespace {\n"
        << "constexpr forms::StringTableEntry kEntries[] = {\n";
    for (const auto& [id, text] : entries) cpp << "    {" << id << ", " << Literal(text) << "},\n";
    if (entries.empty()) cpp << "    {-1, \"\"},\n";
    cpp << "};\n}  // namespace\n\nconst forms::StringTable& " << name << "() {\n"
        << "    static const forms::StringTable table(std::span<const forms::StringTableEntry>(kEntries, "
        << entries.size() << "));\n    return table;\n}\n}  // namespace string_tables\n";
    if (!h || !cpp) {
        std::cerr << "string_table_gen: cannot write the output\n";
        return 1;
    }
    return 0;
}

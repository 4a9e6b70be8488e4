// Writes its parent's process id and then every argument it received, each on its own line
// ending in NUL, to the file named by its first argument, so a test can compare them exactly.
#include <unistd.h>

#include <fstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::ofstream out(std::string(argv[1]) + ".part", std::ios::binary);
    out << getppid() << '\0';
    for (int i = 0; i < argc; ++i) out << argv[i] << '\0';
    out.close();
    // The finished record appears at once, so the test never reads half of it.
    return std::rename((std::string(argv[1]) + ".part").c_str(), argv[1]) == 0 ? 0 : 3;
}

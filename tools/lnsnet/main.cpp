/*
 * Passes every argument after the program name to lnsnet::Run and exits with its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/lnsnet/lnsnet.h"

int main(int argc, char** argv) {
    return lnsnet::Run(std::vector<std::string>(argv + 1, argv + argc), std::cout, std::cerr);
}

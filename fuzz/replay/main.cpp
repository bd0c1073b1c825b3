// Feeds every file of a folder to one fuzz target, as libFuzzer would, outside libFuzzer. A sanitizer's report or an
// abort fails the run; so does an empty folder, which would prove nothing.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "replay/targets.h"

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 3) {
        std::cerr << "usage: selvik-fuzz-replay TARGET FOLDER\n";
        return 2;
    }
    const auto target = selvik::FUZZ_TARGETS.find(argv[1]);
    if (target == selvik::FUZZ_TARGETS.end()) {
        std::cerr << "no fuzz target " << argv[1] << "\n";
        return 2;
    }
    std::vector<fs::path> inputs;
    for (const auto& entry : fs::directory_iterator(argv[2]))
        if (entry.is_regular_file()) inputs.push_back(entry.path());
    std::ranges::sort(inputs);
    if (inputs.empty()) {
        std::cerr << "nothing to replay in " << argv[2] << "\n";
        return 1;
    }
    for (const auto& input : inputs) {
        std::ifstream file(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(file), {}};
        // Printed first, so that the input that brings the process down is the last line.
        std::cout << input.filename().string() << std::endl;
        target->second(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    return 0;
}

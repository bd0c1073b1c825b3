#include <future>
#include <iostream>
#include <vector>

#include "sample_content/output.h"
#include "sample_content/pictures/pictures.h"
#include "sample_content/sound/effects.h"

namespace sample_content {
namespace {

/// New content is one more function here. They run side by side, so none may read what another writes.
constexpr void (*GENERATORS[])(const Output&) = {
    WriteCovers, WriteEventTypeIcons, WriteMascots, WriteRegistryMovie, WriteSoundEffects,
};

void Generate(const Output& output) {
    for (const auto& folder : {output.builtIn, output.sample}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    std::vector<std::future<void>> running;
    for (const auto generator : GENERATORS) running.push_back(std::async(std::launch::async, generator, output));
    for (auto& generator : running) generator.get();
}

}  // namespace
}  // namespace sample_content

int main(int count, char** arguments) {
    if (count != 2 || arguments[1][0] == '-') {
        std::cerr << "usage: selvik-sample-content FOLDER   (replaces FOLDER/generated and FOLDER/sample)\n";
        return 2;
    }
    try {
        const std::filesystem::path share = arguments[1];
        sample_content::Generate({.builtIn = share / "generated", .sample = share / "sample"});
    } catch (const std::exception& error) {
        std::cerr << "selvik-sample-content: " << error.what() << '\n';
        return 1;
    }
}

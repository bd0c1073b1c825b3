/*
 * Makes all the sample content anew. The one argument names a folder; two folders below it are
 * emptied, and then each generator in the table writes its files through the same `Output`. A
 * standard exception ends the run with its message and status 1, wrong usage with status 2.
 */
#include <iostream>

#include "sample_content/output.h"
#include "sample_content/performers/performers.h"
#include "sample_content/pictures/pictures.h"
#include "sample_content/show/opening_song.h"
#include "sample_content/show/welcome_song.h"
#include "sample_content/sound/ballad.h"
#include "sample_content/sound/effects.h"
#include "sample_content/sound/goodbye.h"
#include "sample_content/sound/lobby.h"

namespace sample_content {
namespace {

/// New content is one more function here.
constexpr void (*GENERATORS[])(const Output&) = {
    WriteCovers,        WriteEventTypeIcons,    WriteFinaleArt, WriteMascots,     WritePerformers,
    WriteRegistryMovie, WriteSoundEffects,      WriteVenueArt,  WriteOpeningSong, WriteBalladSpectrum,
    WriteLobbyMusic,    WritePromotionalVideos, WriteStamps,    WriteWelcomeSong, WriteGoodByeVoice,
};

void Generate(const Output& output) {
    // Whatever else was put into these folders is lost too. Both are ready before the first
    // generator runs.
    for (const auto& folder : {output.builtIn, output.sample}) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    // One that throws stops those after it and leaves the folders partly filled.
    for (const auto generator : GENERATORS) generator(output);
}

}  // namespace
}  // namespace sample_content

int main(int count, char** arguments) {
    // A leading dash is taken for an option, so `--help` shows the usage and does not become a
    // folder.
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

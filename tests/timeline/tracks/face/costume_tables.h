#pragma once

#include "app/registry.h"
#include "support/content.h"

namespace selvik {

/// Enters the app's kinds and a title whose costume 1 is worn by the avatars named "AkariStage...".
inline bool InstallCostumeTables() {
    RegisterLayers();
    InstallContent("Corvi", {{"Data/TSV/avatar.tsv", "id\tname\nint\ttext\n1\tAkari\n"},
                             {"Data/TSV/avatar_costume.tsv",
                              "id\tavatarId\tlabel\tfileName\tseparateHead\n"
                              "int\tint\ttext\ttext\tbool\n1\t1\tstage\tAkariStage\t0\n"}});
    return true;
}

}  // namespace selvik

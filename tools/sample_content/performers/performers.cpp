#include "sample_content/performers/performers.h"

#include "sample_content/performers/costume_presets.h"
#include "sample_content/performers/motions.h"
#include "sample_content/performers/skeleton.h"
#include "sample_content/performers/textures.h"

namespace sample_content {
namespace {

Design Akari() {
    return {
        .name = "Akari",
        .costume = "AkariStage",
        .skin = 0xffe6d4,
        .lashes = 0x52203c,
        .irisDark = 0x173a86,
        .iris = 0x22a8e6,
        .irisLight = 0xa6fbf4,
        .hairstyle = Design::Hairstyle::TwinTails,
        .hair = 0xffa3c2,
        .hairDark = 0xe0609a,
        .hairSheen = 0xfff0f4,
        .hairTips = 0xffd2c0,
        .fringe = {{-51, -4, 8, 19},
                   {-35, -5, 31, 19},
                   {-18, -1, 30, 19},
                   {-1, 3, 16, 19},
                   {17, 4, 31, 19},
                   {35, 6, 30, 19},
                   {51, 4, 8, 19}},
        .emblem = Design::Emblem::Star,
        .dress = 0xff62a8,
        .dressDark = 0xcc3584,
        .underskirt = 0x6fe0f5,
        .ribbon = 0x4fd8f5,
        .stockings = LINEN,
        .boots = 0xffd3e6,
        .hem = 0.68,
        .stockingTop = 0.57,
        .bootTop = 0.39,
        .gloveTop = 0.485,
    };
}

Design Luna() {
    return {
        .name = "Luna",
        .costume = "LunaLounge",
        .hasSeparateHead = true,
        .skin = 0xffebde,
        .lashes = 0x322858,
        .irisDark = 0x43207e,
        .iris = 0xa65ce6,
        .irisLight = 0xffc0ec,
        .lidDrop = 2.5,
        .eyeTilt = 1,
        .hairstyle = Design::Hairstyle::Long,
        .hair = 0xcfd0fa,
        .hairDark = 0x8886d6,
        .hairSheen = 0xffffff,
        .hairTips = 0x8ee6fa,
        .fringe = {{-52, -3, 4, 19},
                   {-37, -8, 26, 19},
                   {-20, -9, 31, 20},
                   {-3, -7, 24, 19},
                   {11, -9, 17, 16},
                   {31, 10, 32, 20},
                   {49, 6, 6, 20}},
        .emblem = Design::Emblem::Crescent,
        .dress = 0x4f5cd0,
        .dressDark = 0x2c2f86,
        .underskirt = 0x7fe2f8,
        .ribbon = 0xff7ab8,
        .stockings = 0xe4e2fc,
        .boots = 0x3f48ae,
        .hem = 0.58,
        .stockingTop = 0.75,
        .bootTop = 0.27,
        .gloveTop = 0.385,
        // Her costume's template swings them.
        .sashSpringsInModel = false,
    };
}

void WritePerformer(const Design& design, const std::filesystem::path& prefabs) {
    const auto costume = prefabs / "AvatarCostumes" / (design.costume + ".bundle");
    const auto face = design.hasSeparateHead ? prefabs / "AvatarFaces" / (design.name + "Face.bundle") : costume;
    Figure body = Skeleton(), separateHead = HeadSkeleton();
    body.title = design.name;
    separateHead.title = design.name + "Head";

    AddBody(body, design);
    AddCostume(body, design);
    Figure& head = design.hasSeparateHead ? separateHead : body;
    AddFace(head, design);
    AddHair(head, design);

    Save(costume / "Model.vrm", WriteVrm(body));
    if (design.hasSeparateHead) Save(face / "Model.vrm", WriteVrm(head));
    Save(face / "Textures/HeartIris.png", IrisTexture(design, Pupil::Heart));
    SaveMotions(costume);
}

}  // namespace

void WritePerformers(const Output& output) {
    const auto prefabs = output.Title("Corvi") / "Prefabs", shared = output.Title("Lumen") / "Prefabs";
    for (const auto& design : {Akari(), Luna()}) WritePerformer(design, prefabs);
    // The lead's dress in its own colours and in her partner's, for the room to choose. A preset names its title.
    const auto presets = output.Title("Corvi") / "ScriptableObjects/AvatarTextures";
    WriteDressPreset(Akari(), Akari(), presets, "AkariStageOwnColours");
    WriteDressPreset(Akari(), Luna(), presets, "AkariStagePartnerColours");
    std::filesystem::create_directories(shared);
    for (const char* folder : {"AvatarCostumes", "AvatarFaces"})
        std::filesystem::copy(prefabs / folder, shared / folder, std::filesystem::copy_options::recursive);
}

}  // namespace sample_content

#include "sample_content/performers/performer.h"

namespace sample_content {
namespace {

using enum Performer::Hairstyle;

constexpr Performer PERFORMERS[] = {
    {.name = "Akari",
     .costume = "AkariStage",
     .hasSeparateHead = false,
     .hairstyle = TwinTails,
     .hair = 0xff8fb8,
     .hairTips = 0xffc9a8,
     .lashes = 0x54203c,
     .iris = 0xd6407f,
     .irisGlow = 0xffd28a,
     .dress = 0xff4f9e,
     .trim = 0xffffff,
     .accent = 0x3de0f5,
     .stockings = 0x4a3578,
     .eyeSlant = 0.003f},
    {.name = "Luna",
     .costume = "LunaLounge",
     .hasSeparateHead = true,
     .hairstyle = Long,
     .hair = 0xb9c4ff,
     .hairTips = 0x8ff0f5,
     .lashes = 0x2c2858,
     .iris = 0x2f8ee0,
     .irisGlow = 0x9ffff0,
     .dress = 0x3f4cc0,
     .trim = 0xffffff,
     .accent = 0xffd166,
     .stockings = 0xe6ecff,
     .eyeSlant = -0.002f},
};

void AddHead(Figure& figure, const Performer& performer) {
    AddFace(figure, performer);
    AddHair(figure, performer);
}

/// The bones from the upper chest up, with the origin there.
Figure HeadRigOf(const Figure& body) {
    Figure head{.origin = body.bones[body.Find("UpperChest")].position, .isHumanoid = false};
    int parent = -1;
    for (const char* name : {"UpperChest", "Neck", "Head"})
        parent = head.AddBone(name, parent, body.bones[body.Find(name)].position);
    AddEyeBones(head);
    return head;
}

void SaveInBothTitles(const Output& output, const std::string& bundle, const Figure& figure, const char* name) {
    const auto bytes = EncodeVrm(figure, name);
    for (const char* title : {"Corvi", "Lumen"}) Save(output.Title(title) / (bundle + ".bundle/Model.vrm"), bytes);
}

}  // namespace

void WritePerformers(const Output& output) {
    for (const auto& performer : PERFORMERS) {
        Figure figure;
        AddBody(figure, performer);
        AddEyeBones(figure);
        if (performer.hasSeparateHead) {
            Figure head = HeadRigOf(figure);
            AddHead(head, performer);
            SaveInBothTitles(output, std::string("Prefabs/AvatarFaces/") + performer.name + "Face", head,
                             performer.name);
        } else {
            AddHead(figure, performer);
        }
        SaveInBothTitles(output, std::string("Prefabs/AvatarCostumes/") + performer.costume, figure, performer.name);
    }
}

}  // namespace sample_content

#pragma once

#include "core/content/asset_load_manager.h"
#include "core/master/avatar_records.h"
#include "platform/scene/template.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/avatar/rig/bone_followers.h"

namespace selvik {

/// A performer of the installed sample title, who stands at the origin, faces +z and has her arms down.
struct SamplePerformer {
    static SamplePerformer Akari() { return {"AkariStage", ""}; }
    static SamplePerformer Luna() { return {"LunaLounge", "lunaface"}; }

    SamplePerformer(const std::string& costume, const std::string& separateHead)
        : root(Spawn("Prefabs/AvatarCostumes/" + costume, nullptr)), settings(Find<AvatarSettings>()) {
        if (!separateHead.empty()) {
            Spawn("Prefabs/AvatarFaces/" + separateHead, &Bone(HumanBone::UpperChest));
            Find<FaceBonesCopier>().Initialize(settings);
        }
        Find<EyePresenter>().Initialize(settings);
        Turn(HumanBone::LeftUpperArm, {0, 0, 62});
        Turn(HumanBone::RightUpperArm, {0, 0, -62});
    }

    template <class T>
    T& Find() const {
        return *Ref(root.GetComponentInChildren<T>());
    }
    SceneObject& Bone(HumanBone bone) const { return *Ref(settings.GetBoneTransform(bone)); }
    void Turn(HumanBone bone, Vec3 degrees) const { Bone(bone).transform.SetLocalRotation(FromEuler(degrees)); }
    /// Puts each prop of her avatar in the tables on its bone, as the client does. Gives how many.
    int HoldProps(const std::string& costume) const {
        int held = 0;
        for (const auto& record : AvatarCostume::Records())
            if (record->fileName == costume)
                for (const auto& prop : record->Avatar()->AvatarProps()) {
                    auto& made = Spawn(prop->GetModelPath(), &Bone(prop->BoneEnum()));
                    made.transform.SetLocalPosition(prop->Position);
                    made.transform.SetLocalRotation(prop->Rotation);
                    made.transform.SetLocalScale(prop->Scale);
                    ++held;
                }
        return held;
    }

    SceneObject& root;
    AvatarSettings& settings;

private:
    static SceneObject& Spawn(const std::string& path, SceneObject* parent) {
        const auto loaded = AssetLoadManager::LoadSelvikAssetFromAssetBundle<Template>(path);
        if (!loaded) throw std::runtime_error("cannot load " + path);
        return loaded->Instantiate(parent);
    }
};

/// Both, side by side on a sample venue's stage, waving to the seats with their props in hand. Gives how many props
/// they hold.
inline int BringPerformersOnStage() {
    int props = 0;
    for (const auto& [performer, costume, x] : {std::tuple(SamplePerformer::Akari(), "AkariStage", -0.7f),
                                                std::tuple(SamplePerformer::Luna(), "LunaLounge", 0.7f)}) {
        performer.root.transform.SetLocalPosition(RIGHT * x);
        performer.root.transform.SetLocalRotation(AngleAxis(180, UP));
        performer.Turn(HumanBone::RightUpperArm, {0, -15, -20});
        performer.Turn(HumanBone::RightLowerArm, {0, -10, 105});
        performer.Turn(HumanBone::RightHand, {-80, 0, 0});
        props += performer.HoldProps(costume);
    }
    return props;
}

}  // namespace selvik

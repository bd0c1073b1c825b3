/*
 * Checks which scene objects a costume reference picks for its parts and its body. The fixture
 * installs one avatar with one costume, whose file name is AkariStage, and the tests then place
 * tagged objects whose names, nesting and activity decide what is found.
 */
#include "timeline/binding/avatar_costume_reference.h"

#include "app/registry.h"
#include "core/master/avatar_records.h"
#include "presentation/avatar/face/expression_presenter.h"
#include "presentation/avatar/pose/mix_motion.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "support/content.h"
#include "support/frames.h"

namespace selvik {
namespace {

// Each table has a row of column names, a row of types and then its records.
const char* const AVATARS = "id\tname\nint\ttext\n1\tAkari\n";
const char* const COSTUMES =
    "id\tavatarId\tlabel\tfileName\tseparateHead\nint\tint\ttext\ttext\tbool\n1\t1\tstage\tAkariStage\t0\n";

struct AvatarCostumeReferences : testing::Test {
    void SetUp() override {
        RegisterLayers();
        InstallContent("Corvi", {{"Data/TSV/avatar.tsv", AVATARS}, {"Data/TSV/avatar_costume.tsv", COSTUMES}});
        StepFrames();
    }

    // Without a parent the object is a root, which matters for the body.
    static SceneObject& Avatar(const std::string& name, SceneObject* parent = nullptr) {
        auto& made = SceneObject::Create(name, parent);
        made.SetTag("Avatar");
        return made;
    }
};

TEST_F(AvatarCostumeReferences, TakeEachPartFromTheFirstAvatarAndTheBodyFromTheLastRoot) {
    auto& asleep = Avatar("AkariStage(Clone)");
    asleep.AddComponent<AvatarStatusPresenter>();
    // Comes first in the scene, so its presenter would be the one found if inactive avatars
    // counted.
    asleep.SetActive(false);
    auto& first = Avatar("AkariStage(Clone)");
    auto& face = SceneObject::Create("Face", &first);
    face.AddComponent<ExpressionPresenter>();
    first.AddComponent<MixMotionController>();
    auto& held = Avatar("AkariStageDoll", &Avatar("Stand"));
    held.AddComponent<AvatarStatusPresenter>();
    auto& second = Avatar("AkariStage(Clone)");
    SceneObject::Create("Face", &second).AddComponent<ExpressionPresenter>();
    second.AddComponent<MixMotionController>();
    // The last root of all, but with another costume's name, so it must not become the body.
    Avatar("LunaLounge").AddComponent<AvatarStatusPresenter>();

    const AvatarCostumeReference reference(1);
    EXPECT_EQ(reference.ExpressionPresenter.Get(), face.GetComponent<ExpressionPresenter>());
    EXPECT_EQ(reference.MixMotionController.Get(), first.GetComponent<MixMotionController>());
    EXPECT_EQ(reference.AvatarStatusPresenter.Get(), held.GetComponent<AvatarStatusPresenter>())
        << "an avatar below a root gives parts but is no body";
    // Parts come from the first match and the body from the last, so they belong to different
    // objects here.
    EXPECT_EQ(reference.AvatarBodyObject.Get(), &second);
    EXPECT_EQ(reference.AvatarAnimator.Get(), nullptr) << "no settings, no animators";
    EXPECT_EQ(reference.MouthPresenter.Get(), nullptr);
}

TEST_F(AvatarCostumeReferences, StayEmptyForACostumeWithoutARecord) {
    Avatar("AkariStage").AddComponent<AvatarStatusPresenter>();
    // No record has the id 7. The last line looks up costume 1 in the same scene and finds the
    // avatar, so it is the missing record that leaves the reference empty.
    const AvatarCostumeReference reference(7);
    EXPECT_EQ(reference.AvatarStatusPresenter.Get(), nullptr);
    EXPECT_EQ(reference.AvatarBodyObject.Get(), nullptr);
    EXPECT_EQ(AvatarCostumeReference(1).AvatarBodyObject->Name(), "AkariStage");
}

}  // namespace
}  // namespace selvik

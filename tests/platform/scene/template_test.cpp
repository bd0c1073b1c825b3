/*
 * Loads templates from YAML held in memory, instantiates them and checks the resulting objects.
 * Loading builds and checks a template without putting anything into the scene; Instantiate makes
 * the objects, fills in their fields, connects references and only then lets OnCreate run. Assets
 * named in a field, such as settings, are shared between copies, and a store can fall back on
 * another, as the Room test does with the fixture's files. The remaining tests cover error
 * messages, runaway nesting and the release of assets nobody holds.
 */
#include "platform/scene/template.h"

#include "platform/scene/search.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

using testing::HasSubstr;

enum class Mood { Calm, Wild };
SELVIK_ENUM(Mood, Calm, Wild)

struct LampSettings {
    float watts = 0;
    Mood mood = Mood::Calm;
    SELVIK_DATA(LampSettings, watts, mood)
};

class Bulb : public Component {
public:
    Color color;
    std::uint8_t size = 1;
    SELVIK_FIELDS(Bulb, Component, color, size)
};

class Lamp : public Bulb {
public:
    struct Slot {
        Ref<SceneObject> object;
        std::optional<std::string> label;
        SELVIK_DATA(Slot, object, label)
    };

    Ref<Bulb> bulb;
    std::vector<Slot> slots;
    std::shared_ptr<LampSettings> settings;
    bool wasCompleteAtCreation = false;

private:
    // Records what can already be relied on in OnCreate: the reference is connected, the component
    // can be found by a search, and the private field has its value from the file.
    void OnCreate() override { wasCompleteAtCreation = bulb && FindComponents<Lamp>().back() == this && secret == 7; }

    int secret = 0;
    // Fields listed here can be set from a file, private ones included; `wasCompleteAtCreation` is
    // left out and stays the component's own.
    SELVIK_FIELDS(Lamp, Bulb, bulb, slots, settings, secret)
};

class TemplateTest : public testing::Test {
protected:
    // The names Bulb and Lamp in the files can be resolved only once the classes are registered,
    // so this has to come before any Load.
    TemplateTest() { ComponentRegistry::Add<Bulb, Lamp>(); }

    // An unquoted $pink is replaced by the constant from Theme.yaml, while the quoted one stays
    // plain text. A dot refers to the object itself. The merge brings in size 9 and the colour
    // from $big, and the size of 3 written beside it wins.
    AssetStore builtIn{FilesInMemory({
        {"Theme.yaml", "pink: '#FF0080'\nbig: {size: 9, color: $pink}"},
        {"Bright.yaml", "{watts: 60, mood: Wild}"},
        {"Props/Lamp.yaml", R"(
Lamp: {bulb: Bulb, secret: 7, settings: Bright, slots: [{object: Bulb, label: $pink}, {object: ., label: '$pink'}]}
children:
  - {name: Bulb, position: [0, 2, 0], Bulb: {<<: $big, size: 3}}
)"},
    })};
};

TEST_F(TemplateTest, ACopyHasTheFieldsAndPointsIntoItself) {
    const auto loaded = builtIn.Load<Template>("Props/Lamp");
    // Even a search that includes inactive objects finds nothing, because loading alone creates no
    // object.
    EXPECT_EQ(FindComponent<Lamp>(Inactive::Include), nullptr);

    auto& first = loaded->Instantiate();
    auto& lamp = *first.GetComponent<Lamp>();
    EXPECT_EQ(first.Name(), "Lamp(Clone)");
    EXPECT_TRUE(lamp.wasCompleteAtCreation);
    EXPECT_EQ(&lamp.bulb->Owner(), &first.Child(0));
    EXPECT_EQ(lamp.bulb->color, Color::Parse("#FF0080"));
    EXPECT_EQ(lamp.bulb->size, 3);
    EXPECT_THAT(lamp.bulb->GetTransform().Position(), IsNear(UP * 2.f));
    EXPECT_EQ(lamp.slots[1].label, "$pink");
    EXPECT_EQ(lamp.settings->mood, Mood::Wild);

    auto& outside = SceneObject::Create("Outside");
    // Now one slot points out of the tree and the other at its root. Copying must keep the first
    // as it is and turn the second towards the new root.
    lamp.slots[0].object = outside;
    auto& second = first.Instantiate();
    const auto& copied = *second.GetComponent<Lamp>();
    EXPECT_EQ(copied.slots[0].object, &outside);
    EXPECT_EQ(copied.slots[1].object, &second);
    EXPECT_EQ(copied.settings, lamp.settings);
}

TEST_F(TemplateTest, NestedTemplatesAreOverriddenOneByOne) {
    AssetStore content(FilesInMemory({{"Room.yaml", R"(
Lamp: {bulb: Right/Bulb}
children:
  - {template: Props/Lamp, name: Left}
  - template: Props/Lamp
    name: Right
    Lamp: {size: 5, enabled: false}
    overrides: {Bulb: {active: false, Bulb: {size: 4}}}
    children: [{name: Cord}]
)"}}),
                       &builtIn);
    auto& room = content.Load<Template>("Room")->Instantiate();
    const auto lamps = room.GetComponentsInChildren<Lamp>();
    ASSERT_EQ(lamps.size(), 3u);
    // The room's own Lamp reaches into the nested template by path, and finds the very Bulb that
    // the right lamp refers to.
    EXPECT_EQ(lamps[0]->bulb, lamps[2]->bulb);
    EXPECT_EQ(lamps[1]->bulb->size, 3);
    EXPECT_EQ(lamps[2]->bulb->size, 4);
    // The override replaced only the size, so the colour still comes from the nested template.
    EXPECT_EQ(lamps[2]->bulb->color, lamps[1]->bulb->color);
    EXPECT_TRUE(lamps[2]->size == 5 && !lamps[2]->IsEnabled() && !lamps[2]->bulb->Owner().IsActive());
    // Children added by the outer file come after the template's own, so Cord follows Bulb.
    EXPECT_EQ(room.Find("Right/Cord")->SiblingIndex(), 1);
}

TEST_F(TemplateTest, AnErrorNamesTheFileTheLineAndTheName) {
    const std::pair<std::string, std::string> cases[] = {
        {"Lump: {}", "Bad.yaml:2: Lump: unknown component"},
        {"Bulb:\n  sise: 1", "Bad.yaml:3: sise: unknown field"},
        {"Bulb: {size: 256}", "Bad.yaml:2: size: expected a whole number"},
        {"Bulb: {color: $pank}", "Bad.yaml:2: unknown constant $pank"},
        {"position: [1, 2]", "Bad.yaml:2: position: expected 3 numbers"},
        {"scale: nan", "Bad.yaml:2: scale: expected a number"},
        {"Lamp: {bulb: Nowhere}", "Bad.yaml:2: bulb: no object is named \"Nowhere\""},
        {"Lamp: {bulb: A}\nchildren: [{name: A}]", "Bad.yaml:2: bulb: \"A\" has no Bulb"},
        {"Lamp: {bulb: A}\nchildren: [{name: A}, {name: A}]", "Bad.yaml:2: bulb: several objects"},
        {"Lamp: {settings: Dim}", "Bad.yaml:2: settings: \"Dim\" is not there"},
        {"template: Props/Lamp\noverrides: {Bolb: {}}", "Bad.yaml:3: Bolb: the nested template has no"},
        {"children: [{template: Other}]", "Other.yaml:1: template: \"Bad\" contains itself"},
        {"name: Again", "Bad.yaml:2: name: is given twice"},
        {"tag: &a x\nlayer: *a", "Bad.yaml:3: aliases"},
        {"tag: [", "Bad.yaml:"},
        {"tag: " + std::string(5000, '['), "Bad.yaml:"},
    };
    for (const auto& [yaml, message] : cases) {
        AssetStore store(FilesInMemory({{"Bad.yaml", "name: Bad\n" + yaml}, {"Other.yaml", "template: Bad"}}),
                         &builtIn);
        EXPECT_THAT([&] { store.Load<Template>("Bad"); }, testing::ThrowsMessage<AssetError>(HasSubstr(message)));
    }
    EXPECT_EQ(FindObject("Bad", Inactive::Include), nullptr);
}

TEST_F(TemplateTest, SmallFilesCannotMultiplyWithoutBound) {
    // Every file names the one before it ten times, so "11" would unfold into 10^11 copies of "0".
    // The load has to fail instead of trying.
    std::map<std::string, std::string> files{{"0.yaml", ""}};
    for (int i = 1; i < 12; ++i)
        files[fmt::format("{}.yaml", i)] =
            fmt::format("children: [{}]", fmt::join(std::vector(10, fmt::format("{{template: {}}}", i - 1)), ","));
    EXPECT_THROW(AssetStore(FilesInMemory(files)).Load<Template>("11"), AssetError);
}

TEST_F(TemplateTest, ReleasingFreesOnlyWhatNobodyHolds) {
    // Only weak pointers are kept, so that the test itself does not hold the assets; until the
    // release, the store keeps the template alive.
    const std::weak_ptr unheld = builtIn.Load<Template>("Props/Lamp");
    auto& copy = unheld.lock()->Instantiate();
    const std::weak_ptr held = copy.GetComponent<Lamp>()->settings;

    const auto release = Routines::Start(AssetStore::ReleaseUnusedAssets());
    EXPECT_FALSE(release.IsDone());
    StepFrames();
    EXPECT_TRUE(unheld.expired());
    // The copy still holds its settings, so loading them again must give the same object, not a
    // second one.
    EXPECT_EQ(builtIn.Load<LampSettings>("Bright").get(), copy.GetComponent<Lamp>()->settings.get());

    copy.Destroy();
    // Destroy takes effect at the end of a frame; without this step the copy would still hold its
    // settings during the second release.
    StepFrames();
    Routines::Start(AssetStore::ReleaseUnusedAssets());
    StepFrames();
    EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace selvik

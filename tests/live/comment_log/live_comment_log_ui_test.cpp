/*
 * Shows the comment log over a real comment store and checks how it scrolls, recycles and sizes
 * its rows. Tests append rows through the fixture, which changes the store and publishes the same
 * events as the live code, then call Init and step frames until the list has laid itself out. Rows
 * are looked up by sender name, because the list reuses its row objects and an index moves when
 * the oldest entry is dropped. The later tests cover stamps, gifts, literal text, cached text
 * heights and the rules for loading icons.
 */
#include "live/comment_log/live_comment_log_ui.h"

#include <gmock/gmock.h>

#include "live/comment_log/live_comment_log_nodes.h"
#include "live/comment_log/live_comment_log_scroll_to_bottom.h"
#include "live/comments/comment_rows.h"
#include "live/comments/live_comment_input_ui.h"
#include "platform/device/settings.h"
#include "platform/render/screen.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/scripted_server.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

/// Reads the scene's comment store, as the comment layer's use case does.
struct StoreLog final : IGetCommentDataUseCase {
    // The log gets a reference to the store's own list, so rows appended after Init are seen
    // without another Init.
    CommentLog& Execute(Unit) override { return CommentCache::Data()->list; }
};

using Type = LiveCommentLogNodeData::CommentType;

struct Landscape {
    Landscape() {
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        Screen::Resize({1395, 750});
    }
    ~Landscape() { Screen::SetOrientation(ScreenOrientation::Portrait); }
};

/// The log piece on a landscape screen, over the scene's comment store.
struct CommentLogView : WithLayers {
    // Append, StoreLog and the row lookups all read CommentCache::Data(), so the cache has to
    // exist before a test body starts.
    CommentLogView() { CommentCache::Create<CommentCache>(); }

    // Rows appended before this call are shown as well. The frames stepped here let the list lay
    // them out, so tests can ask about positions straight away.
    void Init(VRType type, std::shared_ptr<StampSetting> stamps = std::make_shared<StampSetting>()) {
        log.Init(type, std::make_shared<StoreLog>(), std::move(stamps));
        StepFrames();
    }
    /// As the store and the comment layer do it: append, drop the oldest past the limit, tell.
    static void Append(std::shared_ptr<LiveCommentLogNodeData> row) {
        auto& list = CommentCache::Data()->list;
        list.push_back(row);
        // Only a list above the limit loses a row, so it settles at exactly the limit. The drop is
        // announced before the new row, and by then the list already has its final length.
        if (list.size() > CommentCacheData::COMMENT_LIST_MAX) {
            list.pop_front();
            CommentCacheData::OnOverWriteOldestData::Instance().PublishGlobal();
        }
        LiveCommentInputUI::OnReceiveComment::Instance(row).PublishGlobal();
    }
    // Names carry the number and rows are found by name, so a later call passes a from beyond the
    // numbers already used: Fill(30), then Fill(1, 30).
    static void Fill(int count, int from = 0) {
        for (int i = from; i < from + count; ++i)
            Append(CommentRow(Type::Normal, "fan" + std::to_string(i), "コメント" + std::to_string(i)));
    }
    RecyclingList& list() const { return *log.ListView(); }
    /// The boxes of the rows in view, by the entry they show.
    std::map<const LiveCommentLogNodeData*, Box*> RowsInView() const {
        std::map<const LiveCommentLogNodeData*, Box*> rows;
        auto& entries = CommentCache::Data()->list;
        // A negative first index ends the loop at once and gives an empty map. Keys are entry
        // pointers, because they still name the same row after a drop has shifted each index.
        for (int index = list().FirstVisibleIndex(); index >= 0 && index <= list().LastVisibleIndex(); ++index) {
            const auto& entry = *entries[index];
            for (auto& child : list().Content().Owner().Children()) {
                auto* name = child->Find("Name");
                // Inactive children are row objects not in use at the moment and may still carry
                // an old name. Rows without a direct Name child, such as gifts, are passed over.
                if (!child->IsActive() || !name) continue;
                if (name->GetComponent<Label>()->Text() == entry.UserName) rows[&entry] = child->GetComponent<Box>();
            }
        }
        return rows;
    }
    /// Brings the row of that sender into view first.
    Box& RowOf(const std::string& name) const {
        const auto& entries = CommentCache::Data()->list;
        // The first entry with the name wins. For an unknown name nothing scrolls, and the search
        // below ends in the exception.
        const auto found = std::ranges::find(entries, name, [](const auto& entry) { return entry->UserName; });
        if (found != entries.end()) {
            list().JumpToRow(static_cast<int>(found - entries.begin()));
            StepFrames();
        }
        for (auto& child : list().Content().Owner().Children()) {
            // A gift row has its name beside the sender's icon.
            auto* label = child->Find("Name") ? child->Find("Name") : child->Find("Sender/Name");
            if (child->IsActive() && label && label->GetComponent<Label>()->Text() == name)
                return *child->GetComponent<Box>();
        }
        throw std::logic_error("no row of " + name);
    }

    Driver driver{std::string("comment_log/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
    // Members are initialised in the order they are declared, so the screen is already landscape
    // when the canvas below is built.
    Landscape landscape;
    SceneObject& root = CanvasFromYaml(R"(
Canvas: {referenceSize: [2790, 1500]}
children:
  - template: UI/Pieces/Ground
  - template: Prefabs/InGameUI/Parts/CommentLog
    name: CommentLog
    Box: {anchor: BottomLeft, margin: [0, 0, 180, 64]}
)");
    LiveCommentLogUI& log = *root.GetComponentInChildren<LiveCommentLogUI>();
    LiveCommentLogScrollToBottom& jump = *root.GetComponentInChildren<LiveCommentLogScrollToBottom>();
};

TEST_F(CommentLogView, InAHeadsetFollowsEveryNewRowEvenFromOlderOnes) {
    for (const VRType type : {VRType::BothEye, VRType::SingleEye}) {
        // Both rounds share one store. Emptying it gives the row added later index 30 in each of
        // them.
        CommentCache::Data()->list.clear();
        Fill(30);
        Init(type);
        EXPECT_TRUE(log.IsScrollBottom());
        list().JumpToRow(0);
        StepFrames();
        ASSERT_FALSE(log.IsScrollBottom());
        Fill(1, 30);
        StepFrames();
        EXPECT_TRUE(log.IsScrollBottom());
        EXPECT_EQ(list().LastVisibleIndex(), 30);
    }
}

TEST_F(CommentLogView, OnTheScreenFollowsOnlyFromTheBottomAndOtherwiseOffersTheJump) {
    Fill(30);
    Init(VRType::Swipe);
    // Thirty rows must overflow the view, or else being at the top and being at the bottom could
    // not be told apart below.
    EXPECT_TRUE(log.IsNeedScrolling());
    EXPECT_TRUE(log.IsScrollBottom());
    EXPECT_FALSE(jump.IsShown());
    Fill(1, 30);
    StepFrames();
    EXPECT_TRUE(log.IsScrollBottom());
    driver.Save("log-at-bottom");

    list().JumpToRow(0);
    StepFrames();
    Fill(1, 31);
    StepFrames();
    // Away from the bottom the new row must not move the list; it only brings up the jump button.
    EXPECT_EQ(list().FirstVisibleIndex(), 0);
    EXPECT_TRUE(jump.IsShown());
    driver.Save("jump-offered");
    driver.Tap("CommentLog/ScrollToBottom");
    StepSeconds(0.5);
    EXPECT_TRUE(log.IsScrollBottom());
    EXPECT_FALSE(jump.IsShown());

    // A finger on the list holds it where it is, bottom or not.
    const Vec2 middle = driver.PositionOf("CommentLog/List");
    driver.Press(middle);
    driver.MoveTo(middle + Vec2(0, -30));
    ASSERT_TRUE(list().IsDragging());
    // The offset is read after the drag has moved the list, so any later change could only come
    // from the new rows.
    const float held = list().Offset();
    Fill(3, 32);
    StepFrames();
    EXPECT_EQ(list().Offset(), held);
    driver.Release();
}

TEST_F(CommentLogView, CatchesUpWithRowsThatCameWhileItWasHidden) {
    Fill(5);
    Init(VRType::BothEye);
    log.Owner().SetActive(false);
    // The events for these 20 rows are published while the log is inactive. Once active again it
    // has to show 5 + 20 = 25 rows and stand at the last, index 24.
    Fill(20, 5);
    StepFrames();
    log.Owner().SetActive(true);
    StepFrames(2);
    EXPECT_EQ(list().Count(), 25);
    EXPECT_EQ(list().LastVisibleIndex(), 24);
}

TEST_F(CommentLogView, KeepsTheRowsInViewWhereTheyAreWhenTheOldestGoes) {
    Fill(CommentCacheData::COMMENT_LIST_MAX);
    Init(VRType::Swipe);
    // Row 500 is away from the bottom, where the list would follow new rows, and away from the
    // top, where the dropped row itself would be in view.
    list().JumpToRow(500);
    StepFrames();
    const auto before = RowsInView();
    ASSERT_GE(before.size(), 3u);
    // Heights on the screen are copied out now, since the boxes may show other entries after the
    // drop. The entry at index 500 moves to 499, so without a matching change of offset the rows
    // would jump by one row's height.
    std::map<const LiveCommentLogNodeData*, float> tops;
    for (const auto& [entry, box] : before) tops[entry] = box->ScreenRect().max.y;

    Fill(1, CommentCacheData::COMMENT_LIST_MAX);
    StepFrames();
    const auto after = RowsInView();
    for (const auto& [entry, top] : tops) {
        ASSERT_TRUE(after.contains(entry)) << entry->UserName;
        EXPECT_NEAR(after.at(entry)->ScreenRect().max.y, top, 0.5f) << entry->UserName;
    }
    EXPECT_EQ(list().Count(), static_cast<int>(CommentCacheData::COMMENT_LIST_MAX));
}

TEST_F(CommentLogView, ShowsAStampWithoutAPictureForACodeOutsideTheStamps) {
    auto stamps = std::make_shared<StampSetting>();
    for (int i = 0; i < 2; ++i) {
        auto texture = std::make_shared<Texture>();
        texture->SetPixels(Pixels::Filled(64, 64, Color(1, 0.3f + 0.4f * i, 0.6f, 1)));
        stamps->sprites.push_back(std::make_shared<Sprite>(Sprite{texture}));
    }
    // With two stamps the valid codes are 0 and 1, so -1 and 2 are the nearest ones outside on
    // either side.
    const struct {
        const char* name;
        int code;
        bool hasPicture;
    } cases[] = {{"minus", -1, false}, {"beyond", 2, false}, {"first", 0, true}, {"last", 1, true}};
    for (const auto& row : cases) Append(CommentRow(Type::Stamp, row.name, std::nullopt, row.code));
    Init(VRType::Swipe, stamps);
    for (const auto& row : cases) {
        const auto* stamp = RowOf(row.name).Owner().Find("Stamp");
        EXPECT_EQ(stamp->IsActive(), row.hasPicture) << row.name;
        // The sprite is compared only for valid codes, which also keeps -1 and 2 from being used
        // as an index into sprites.
        if (row.hasPicture) EXPECT_EQ(stamp->GetComponent<Image>()->GetSprite(), stamps->sprites[row.code]);
    }
}

TEST_F(CommentLogView, MakesAGiftRowWithoutTextShorterByTheTextAndOneGap) {
    auto withText = CommentRow(Type::Gift, "贈り主", "いつも応援しています！", 0, 500);
    Append(withText);
    // A missing text and an empty one must give the same short row, so both forms are appended.
    Append(CommentRow(Type::Gift, "無言の贈り主", std::nullopt, 0, 300));
    Append(CommentRow(Type::Gift, "空の贈り主", "", 0, 100));
    Init(VRType::Swipe);
    // The height is cached on the entry once its row has been laid out. It has to be above zero
    // here, because the expected difference in height is built from it.
    ASSERT_GT(withText->TextHeightCache, 0);
    const float full = RowOf("贈り主").Size().y;
    for (const char* name : {"無言の贈り主", "空の贈り主"}) {
        EXPECT_NEAR(full - RowOf(name).Size().y, withText->TextHeightCache + LiveCommentLogNodeGift::TEXT_AREA_MARGIN,
                    0.01f)
            << name;
        EXPECT_FALSE(RowOf(name).Owner().Find("Comment")->IsActive()) << name;
    }
    EXPECT_EQ(RowOf("贈り主").Owner().Find("Price/Amount")->GetComponent<Label>()->Text(), "500");
}

TEST_F(CommentLogView, ShowsUserTextsLiterallyAndWrapsLongComments) {
    const std::string longText =
        "今日のライブ本当に最高でした！ずっと楽しみにしていたので、こうして参加できてとても嬉しいです。次の曲も楽しみに"
        "しています。";
    Append(CommentRow(Type::Normal, "短い人", "こんばんは"));
    Append(CommentRow(Type::Normal, "<size=200>大きな名前", "<size=200>大きな文字</size>"));
    Append(CommentRow(Type::Gift, "<b>贈り主</b>", "<size=10>ありがとう", 0, 1200));
    Append(CommentRow(Type::Normal, "長文の人", longText));
    Append(CommentRow(Type::Stamp, "スタンプの人", std::nullopt, 0));
    auto stamps = std::make_shared<StampSetting>();
    stamps->sprites.push_back(
        std::make_shared<Sprite>(Sprite{std::make_shared<Texture>(Pixels::Filled(96, 96, Color(1, 0.4f, 0.7f, 1)))}));
    Init(VRType::Swipe, stamps);
    // Every character is set, the tags among them.
    const auto characters = [](const std::string& text) {
        // Counts characters and not bytes in UTF-8 by skipping continuation bytes, whose top two
        // bits are 10. The three bytes E3 81 93 of こ count once: only E3 passes the test.
        return static_cast<int>(std::ranges::count_if(text, [](char byte) { return (byte & 0xC0) != 0x80; }));
    };
    const struct {
        const char* name;
        const char* text;
    } marked[] = {{"<size=200>大きな名前", "<size=200>大きな文字</size>"}, {"<b>贈り主</b>", "<size=10>ありがとう"}};
    for (const auto& [name, text] : marked) {
        auto& row = RowOf(name).Owner();
        auto& nameLabel = *(row.Find("Name") ? row.Find("Name") : row.Find("Sender/Name"))->GetComponent<Label>();
        auto& textLabel = *row.Find("Comment")->GetComponent<Label>();
        EXPECT_EQ(nameLabel.Text(), name);
        // If tags were read as markup, the count would fall short: <b>贈り主</b> has 3 + 3 + 4 = 10
        // characters, but only 3 without its tags.
        EXPECT_EQ(nameLabel.CharacterCount(), characters(name));
        EXPECT_EQ(textLabel.CharacterCount(), characters(text));
    }
    EXPECT_GT(RowOf("長文の人").Size().y, RowOf("短い人").Size().y + 40);
    driver.Save("kinds-of-row");
    log.ScrollToBottom();
    StepFrames();
    driver.Save("long-comment-and-stamp");
}

TEST_F(CommentLogView, MeasuresEachTextOnceThroughAThousandRows) {
    for (int i = 0; i < static_cast<int>(CommentCacheData::COMMENT_LIST_MAX); ++i) {
        const auto name = "fan" + std::to_string(i);
        // Of each five rows three are normal, one is a gift and one a stamp. Gifts alternate
        // between text and none: row 3 is odd and has text, row 8 is even and has an empty one.
        switch (i % 5) {
            case 3:
                Append(CommentRow(Type::Gift, name, i % 2 ? "ありがとう！" : "", 0, 100 * i));
                break;
            case 4:
                Append(CommentRow(Type::Stamp, name, std::nullopt, i % 3));
                break;
            default:
                Append(CommentRow(Type::Normal, name, std::string(1 + i % 40, 'w') + " ライブ最高"));
                break;
        }
    }
    Init(VRType::SingleEye);
    const auto visitAll = [&] {
        // Jumps land on every third row, but the check below covers all entries, so the rows
        // between have to be laid out along the way.
        for (int index = 0; index < list().Count(); index += 3) {
            list().JumpToRow(index);
            StepFrames();
        }
    };
    visitAll();
    auto& entries = CommentCache::Data()->list;
    for (const auto& entry : entries) {
        // Stamps and empty or missing comments must keep a cached height of zero, which therefore
        // means that there is no text to measure.
        const bool hasText = entry->CommentTypeProp != Type::Stamp && !entry->Comment.value_or("").empty();
        EXPECT_EQ(entry->TextHeightCache > 0, hasText) << entry->UserName;
    }

    // Heights that were measured are read back, never measured again.
    constexpr float STORED = 333;
    // The planted value replaces only heights already measured. If a second visit measured again,
    // the sum below would contain the real text height in place of 333.
    for (const auto& entry : entries)
        if (entry->TextHeightCache > 0) entry->TextHeightCache = STORED;
    visitAll();
    list().JumpToRow(0);
    StepFrames();
    const auto* first = entries.front().get();
    const float nameHeight = 58;
    EXPECT_NEAR(RowOf(first->UserName).Size().y,
                nameHeight + STORED + LiveCommentLogNodeComment::TEXT_AREA_MARGIN +
                    LiveCommentLogNodeComment::TEXT_AREA_PADDING_TOP +
                    LiveCommentLogNodeComment::TEXT_AREA_PADDING_BOTTOM,
                0.01f);
}

/// Icons come from outside: only a picture over http(s), from a host that the settings list, takes the default icon's
/// place.
struct GiftIconThread : CommentLogView {
    GiftIconThread() {
        for (auto* host : {&server, &senders})
            host->On("/icon.png", {.body = EncodePng(Pixels::Filled(48, 48, Color(1, 0.8f, 0.2f, 1)))});
        // Only the first server's host is put on the list, next to another entry after which a
        // comma and a space follow. find returns where the slashes begin, so adding 2 leaves what
        // comes after the scheme.
        Settings::Current().iconHosts = "pictures.example, " + server.Url().substr(server.Url().find("//") + 2);
    }

    ScriptedServer server;
    /// A server of the sender's own.
    ScriptedServer senders;
};

// Four of the five icons must never appear, each for a different reason: wrong scheme, no such
// picture, no address, and a host that is not listed although it serves a valid picture.
TEST_F(GiftIconThread, ShowsTheSendersIconOnlyFromTheWeb) {
    const struct {
        const char* name;
        std::string url;
        bool isShown;
    } cases[] = {{"file", "file:///etc/hosts", false},
                 {"missing", server.Url("/nothing.png"), false},
                 {"none", "", false},
                 {"sender's", senders.Url("/icon.png"), false},
                 {"web", server.Url("/icon.png"), true}};
    for (const auto& row : cases) {
        auto gift = CommentRow(Type::Gift, row.name, "お花をどうぞ", 0, 300);
        gift->IconUrl = row.url;
        Append(gift);
    }
    Init(VRType::Swipe);
    // The row is looked up anew for each case, because RowOf scrolls it into view and another
    // sender's row may have used the same object before.
    const auto iconOf = [&](const char* name) -> const Image& {
        return *RowOf(name).Owner().Find("Sender/Icon")->GetComponent<Image>();
    };
    for (const auto& row : cases) {
        const auto& icon = iconOf(row.name);
        if (row.isShown) {
            EXPECT_TRUE(StepUntil([&] { return icon.GetTexture() != nullptr; })) << row.name;
        } else {
            // A missing picture cannot be waited for, so an icon that should stay away gets ten
            // frames in which it could wrongly turn up.
            StepFrames(10);
            EXPECT_EQ(icon.GetTexture(), nullptr) << row.name;
        }
    }
    // An empty request list shows that the unlisted host was refused before any fetch, not merely
    // that its picture was thrown away afterwards.
    EXPECT_THAT(senders.Requests(), testing::IsEmpty());
    iconOf("web");
    driver.Save("gift-icon");
}

}  // namespace
}  // namespace selvik

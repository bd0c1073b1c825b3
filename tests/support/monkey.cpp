/*
 * Plays random input into the app and checks after each event that it still holds up. `Run` loops
 * over `Act`, which draws a weighted move, performs it through the fan and lets some frames pass,
 * and `Check`, which looks for escaped errors in the log and for a screen that stays loading or
 * blank. `CheckLedger` compares purchases and coins once, after the last event. The choices come
 * from a seed, which a failure report names together with the number of events to replay. The
 * journal takes over the log while the monkey lives, and serves both the checks and the report.
 */
#include "support/monkey.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <regex>

#include <SDL.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "core/loading/loading_director.h"
#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/device/settings.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "platform/store/store_files.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer.h"
#include "platform/ui/widgets/scroll_view.h"
#include "platform/ui/widgets/text_field.h"
#include "service/coins/point_balance.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#include <sanitizer/common_interface_defs.h>
// The two conditions are nested because a compiler without `__has_feature` could not parse its use
// in the same line as the `defined`.
#define SELVIK_MONKEY_SANITIZED 1
#endif
#endif

namespace selvik {
namespace {

// A failure report carries this many of the latest events, and of the log's lines; older ones are
// dropped as new ones come.
constexpr std::size_t EVENTS_SHOWN = 25;
constexpr std::size_t LOG_LINES_SHOWN = 40;
/// In the clock's time. Every wait of the client ends well before, by a reply or by its own time-out.
constexpr double OVERLAY_LIMIT = 60;
// In the clock's time too. Blank means that no canvas is shown at all.
constexpr double BLANK_LIMIT = 30;
/// In real seconds, after each event while the app waits.
constexpr double PATIENCE = 0.2;

/// What a person might type: plain and odd texts, and the account's own, so that a login can succeed.
const std::vector<std::string> TEXTS = {
    "こんにちは",
    "最高！！",
    "a",
    "0",
    "-1",
    "99999999999999999999",
    "😀🎉",
    "👩‍👩‍👧‍👦",
    "é",
    "مرحبا",
    "<b>太字</b>",
    "{0} %s %n",
    "'); DROP TABLE users;--",
    "../../etc/passwd",
    "   ",
    std::string(60, 'x'),
    [] {
        // 120 characters of three bytes each in UTF-8, so 360 bytes: a limit counted in characters
        // and one counted in bytes cut it at different places.
        std::string many;
        for (int i = 0; i < 120; ++i) many += "あ";
        return many;
    }(),
    sample::EMAIL,
    DevServer::PASSWORD,
    "ほしの",
};
// Backspace and Enter stand here twice, which gives each of them 2 chances in 16 where the others
// have 1.
constexpr Key KEYS[] = {Key::Enter, Key::Tab,       Key::Backspace, Key::Delete, Key::Left, Key::Right,
                        Key::Home,  Key::End,       Key::Up,        Key::Down,   Key::Copy, Key::Cut,
                        Key::Paste, Key::SelectAll, Key::Backspace, Key::Enter};
/// What leads from the main scene into the live, and past the questions on the way.
const std::vector<std::string> THE_WAY = {"所持チケット", "Card/Body/Action", "入場する", "2Dで見る", "OK",
                                          "ログイン",     "ログインする",     "はい",     "閉じる"};

// SDL answers with a negative number on failure and with zero when a filter dropped the event;
// only the first throws. Within an event of the monkey's, `Run` turns the exception into a failed
// result.
void Push(SDL_Event event) {
    if (SDL_PushEvent(&event) < 0) throw std::runtime_error(SDL_GetError());
}

// Prefers the text of a label in the object or below it, in quotes, and falls back to the object's
// own name when there is no label or its text is empty.
std::string NameOf(const SceneObject& object) {
    if (const auto* label = object.GetComponentInChildren<Label>(); label && !label->Text().empty())
        return fmt::format("\"{}\"", label->Text().substr(0, 40));
    return object.Name();
}

// Gives nothing for an object without a `Box` or with no visible area, so that a caller can aim at
// the centre of whatever it gets.
std::optional<Rect> ShownRect(const SceneObject& object) {
    const auto* box = object.GetComponent<Box>();
    if (!box) return {};
    const Rect rect = box->VisibleScreenRect();
    if (rect.IsEmpty()) return {};
    return rect;
}

/// Each object that a tap would reach now, with a point that reaches it.
std::vector<std::pair<SceneObject*, Vec2>> Tappables() {
    std::vector<std::pair<SceneObject*, Vec2>> found;
    std::set<SceneObject*> seen;
    for (Canvas* canvas : Canvas::Shown()) {
        canvas->LayOut();
        canvas->Owner().Walk(Inactive::Skip, [&](SceneObject& object) {
            const auto rect = ShownRect(object);
            if (!rect) return;
            // What counts is the object that would take a press at this point, which need not be
            // the one being walked: a label's centre can lead to the button around it. Several
            // objects may lead to the same target, so `seen` keeps just the first point found for
            // each.
            SceneObject* target = UiInput::PressTarget(UiInput::HitTest(rect->Center()));
            if (target && UiInput::AcceptsPress(*target) && seen.insert(target).second)
                found.emplace_back(target, rect->Center());
        });
    }
    return found;
}

// Cuts after 24 bytes and then adds the full length. The text of sixty x's becomes 24 of them and
// "…(60 bytes)", while the 20 digits stay whole.
std::string Describe(std::string_view text) {
    std::string shown(text.substr(0, 24));
    if (text.size() > shown.size()) shown += fmt::format("…({} bytes)", text.size());
    return shown;
}

/// What a crash must still tell, when the sanitizers end the process in the middle of an event.
std::string* runningMonkey = nullptr;

#ifdef SELVIK_MONKEY_SANITIZED
// The sanitizers call this as the process dies, when `Run` can no longer return a failure. It
// prints the text that `Run` prepared before the event.
void TellTheRunningMonkey() {
    if (runningMonkey) std::fputs(runningMonkey->c_str(), stderr);
}
#endif

}  // namespace

/// The log's lines, kept here rather than printed, with the escaped errors apart.
struct Monkey::Journal {
    // Each method below holds it, so that a line logged on another thread cannot change the lists
    // while the test reads them.
    std::mutex mutex;
    std::deque<std::string> lines;
    std::vector<std::string> escaped;
    bool tracesErrors = false;

    void Write(Log::Level level, std::string_view text) {
        const std::scoped_lock lock(mutex);
        // Indexed by the level's number, so the order must follow that of `Log::Level`.
        static constexpr const char* LEVELS[] = {"info", "warning", "error"};
        lines.push_back(fmt::format("{} {}", LEVELS[static_cast<int>(level)], text));
        if (lines.size() > LOG_LINES_SHOWN) lines.pop_front();
        if (level != Log::Level::Error) return;
        // Kept apart from `lines`, since 40 later lines could push an error out before `Check`
        // asks for it.
        if (IsEscapedError(text)) escaped.emplace_back(text);
        if (tracesErrors) fmt::print("  error in the log: {}\n", text);
    }
    // Empties the list as it hands it over, so that an error is reported once.
    std::vector<std::string> TakeEscaped() {
        const std::scoped_lock lock(mutex);
        return std::exchange(escaped, {});
    }
    std::string Last() {
        const std::scoped_lock lock(mutex);
        return fmt::format("{}", fmt::join(lines, "\n  "));
    }
};

// Goes by how the line starts: one of the known prefixes, then a colon and a space. "Room: lost"
// counts as escaped, "Room lost" does not. A catcher with a new prefix has to be added here, or
// its errors pass unnoticed.
bool Monkey::IsEscapedError(std::string_view line) {
    // The forms of the catchers in the frame loop, the routines, the streams, the tweens and the guarded callbacks.
    static const std::regex ESCAPED(
        R"(^([A-Za-z_][\w:<>, ]* on ".*"|Routine|Tween|Unhandled stream error|Stream handler|Stream end|Dispose|Frame|)"
        R"(Pointer|Layout|List|Main thread|Worker|Job|HTTP completion|Sound|Sound filter|Sound receiver|)"
        R"(Voice capture|Room|Room callback|Room action|Room object.*|Remote call \S+|OnInstantiate|Store|)"
        R"(popup button|scene hook|after the scene change|DestroyCallback|after the download|)"
        R"(A video surface's controller|The voice-level meter's receiver|clearing the downloads|)"
        R"(Stored access token): )");
    return std::regex_search(line.begin(), line.end(), ESCAPED);
}

Monkey::Monkey(Fan& fan, std::uint64_t seed)
    : fan(fan), seed(seed), random(seed), journal(std::make_unique<Journal>()) {
    // Links go nowhere: no browser is started.
    Settings::Current().urlOpener = "true";
    Log::Redirect([journal = journal.get()](Log::Level level, std::string_view text) { journal->Write(level, text); });
    // Receipts booked before the start are set aside. Purchases already pending then are counted
    // as charged, by the call below, so they too must be booked or still pending at the end.
    for (const auto& booking : fan.server.Ledger("receipt")) receiptsBefore.insert(booking.key);
    NotePendingPurchases();
}

// This body runs before the members are destroyed, so the log is redirected away from the journal
// before the journal is freed.
Monkey::~Monkey() { Log::Redirect(nullptr); }

testing::AssertionResult Monkey::Run(int count) {
    const auto failure = [&](int index, const std::string& what) {
        try {
            // Saving is an extra. Should it throw, the report below must still go out.
            fan.Save(fmt::format("monkey-{}-{}", seed, index));
        } catch (...) {
        }
        // Events count from 0, so the replay asks for one more than the index: a failure at event
        // 7 takes 8 events.
        return testing::AssertionFailure() << fmt::format(
                   "The monkey with seed {} found at event {} of {}: {}\n"
                   "Replay it with SELVIK_MONKEY_SEED={} SELVIK_MONKEY_EVENTS={}.\nThe last events:\n  {}\n"
                   "The last lines of the log:\n  {}\nVisible: \"{}\"",
                   seed, index, count, what, seed, index + 1, fmt::join(lastEvents, "\n  "), journal->Last(),
                   fmt::join(fan.VisibleTexts(), "\", \""));
    };
    // SELVIK_MONKEY_TRACE prints every event as it goes, and the log's error lines.
    const bool traces = std::getenv("SELVIK_MONKEY_TRACE") != nullptr;
    journal->tracesErrors = traces;
    std::string whereAbouts;
    runningMonkey = &whereAbouts;
#ifdef SELVIK_MONKEY_SANITIZED
    __sanitizer_set_death_callback(TellTheRunningMonkey);
#endif
    // Clears the pointer on every way out of `Run`, early returns and exceptions included. It is
    // declared after `whereAbouts` and so destroyed before it, which keeps the pointer from
    // outliving the text.
    const struct Forget {
        ~Forget() { runningMonkey = nullptr; }
    } forget;
    for (int index = 0; index < count; ++index) {
        // Prepared before the event begins, as a crash in the middle of it leaves no chance to do
        // so.
        whereAbouts = fmt::format("The monkey with seed {} was at event {} of {}. The events before:\n  {}\n", seed,
                                  index, count, fmt::join(lastEvents, "\n  "));
        try {
            // The index is entered before `Act` runs, so that an event that throws still has its
            // entry in the report, with nothing after the number.
            lastEvents.push_back(fmt::format("{}: ", index));
            lastEvents.back() += Act();
        } catch (const std::exception& error) {
            return failure(index, fmt::format("an error reached the test: {}", error.what()));
        }
        if (traces) fmt::print("{}\n", lastEvents.back());
        if (lastEvents.size() > EVENTS_SHOWN) lastEvents.pop_front();
        if (auto wrong = Check(); !wrong.empty()) return failure(index, wrong);
    }
    if (auto wrong = CheckLedger(); !wrong.empty()) return failure(count, wrong);
    return testing::AssertionSuccess();
}

std::string Monkey::Act() {
    struct Move {
        int weight;
        std::string (Monkey::*act)();
    };
    static constexpr Move MOVES[] = {
        {34, &Monkey::TapSomething},  {10, &Monkey::TapTheWay},     {10, &Monkey::TapAnywhere},
        {10, &Monkey::DragSomething}, {4, &Monkey::WheelSomething}, {16, &Monkey::TypeSomething},
        {6, &Monkey::PressBack},      {3, &Monkey::Wait},           {2, &Monkey::LookAround},
        {1, &Monkey::Turn},           {2, &Monkey::GoAway},
    };
    // Summed here, so that a move can be added or reweighted without keeping to a fixed total.
    int total = 0;
    for (const Move& move : MOVES) total += move.weight;
    // The weights add up to 98, so this lies between 0 and 97. A pick of 47 passes the first move,
    // which leaves 13, then the second, which leaves 3, and falls within the 10 of the third:
    // `TapAnywhere`.
    auto pick = static_cast<int>(Below(static_cast<std::size_t>(total)));
    std::string done;
    for (const Move& move : MOVES) {
        if (pick < move.weight) {
            done = std::invoke(move.act, *this);
            break;
        }
        pick -= move.weight;
    }
    StepFrames(1 + static_cast<int>(Below(5)));
    // While the app waits on the service or a download, and so offers nothing to tap, a person waits too: the clock
    // keeps to the machine's for a moment, so that the replies come in the frames where they would.
    const double until = Clock::RealTime() + PATIENCE;
    const auto isWaiting = [] { return FindComponent<LoadingCircle>() || Tappables().empty(); };
    if (!isWaiting()) return done;
    (void)StepUntil([&] { return !isWaiting() || Clock::RealTime() >= until; }, 0);
    return done + ", then wait for the app";
}

std::string Monkey::TapSomething() {
    const auto tappables = Tappables();
    // The fallbacks end here: `TapTheWay` and `TypeSomething` turn to this method, and
    // `TapAnywhere` needs no target.
    if (tappables.empty()) return TapAnywhere();
    const auto& [target, at] = tappables[Below(tappables.size())];
    // Read before the tap, which may destroy the object.
    const std::string name = NameOf(*target);
    fan.TapAt(at);
    return fmt::format("tap {} at ({:.0f}, {:.0f})", name, at.x, at.y);
}

std::string Monkey::TapTheWay() {
    std::vector<std::string> open;
    for (const auto& step : THE_WAY)
        if (fan.CanTap(step)) open.push_back(step);
    if (open.empty()) return TapSomething();
    const auto& step = open[Below(open.size())];
    const auto rect = ShownRect(*fan.Find(step));
    // Without a visible rectangle there is no point to aim at, so any other target will do.
    if (!rect) return TapSomething();
    fan.TapAt(rect->Center());
    return fmt::format("tap \"{}\" on the way", step);
}

std::string Monkey::TapAnywhere() {
    const Vec2 at = AnyPoint();
    fan.TapAt(at);
    return fmt::format("tap at ({:.0f}, {:.0f})", at.x, at.y);
}

std::string Monkey::DragSomething() {
    Vec2 from = AnyPoint();
    // About half of the drags try to start in the middle of a visible list; the others, and those
    // that find no list, start at a random point.
    if (Below(2) == 0) {
        std::vector<Rect> lists;
        for (const auto* list : FindComponents<ScrollView>())
            if (const auto rect = ShownRect(list->Owner())) lists.push_back(*rect);
        if (!lists.empty()) from = lists[Below(lists.size())].Center();
    }
    const Vec2 by{Between(-700, 700), Between(-900, 900)};
    const auto steps = 2 + static_cast<int>(Below(10));
    const bool flings = Below(2) == 0;
    fan.Press(from);
    // Evenly spaced, with the last move ending at the full distance. Four moves by (200, -400)
    // pass (50, -100), (100, -200) and (150, -300) on the way.
    for (int step = 1; step <= steps; ++step) fan.MoveTo(Lerp(from, from + by, static_cast<float>(step) / steps));
    // Holding still before the release is what tells a drag from a fling, which lets go while the
    // pointer is moving.
    if (!flings) StepSeconds(0.3);
    fan.Release();
    return fmt::format("{} from ({:.0f}, {:.0f}) by ({:.0f}, {:.0f}) in {} moves", flings ? "fling" : "drag", from.x,
                       from.y, by.x, by.y, steps);
}

std::string Monkey::WheelSomething() {
    Vec2 at = AnyPoint();
    // One list is drawn from all in the scene; if the one drawn has no visible part, the random
    // point stays.
    if (const auto lists = FindComponents<ScrollView>(); !lists.empty())
        if (const auto rect = ShownRect(lists[Below(lists.size())]->Owner())) at = rect->Center();
    const Vec2 notches{0, Between(-6, 6)};
    // The wheel event below is given no position, so the pointer has to be at the place first.
    fan.MoveTo(at);
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .preciseX = notches.x, .preciseY = notches.y}});
    StepFrames();
    return fmt::format("wheel {:.1f} at ({:.0f}, {:.0f})", notches.y, at.x, at.y);
}

std::string Monkey::TypeSomething() {
    std::string done;
    // When no text is being entered, a field has to be tapped first; otherwise the typing goes on
    // in the field that has the keyboard.
    if (!Input::IsEnteringText()) {
        std::vector<std::pair<SceneObject*, Vec2>> fields;
        for (const auto& tappable : Tappables())
            if (tappable.first->GetComponent<TextField>()) fields.push_back(tappable);
        if (fields.empty()) return TapSomething();
        const auto& [field, at] = fields[Below(fields.size())];
        // The name is noted before the tap, which may take the field away.
        done = fmt::format("tap the field {}, ", field->Name());
        fan.TapAt(at);
        // Most people type straight away.
        if (Below(4) == 0 || !Input::IsEnteringText()) return done + "and do nothing";
    }
    // Two times in five a single key is pressed instead of a text being typed.
    if (Below(5) < 2) {
        const Key key = KEYS[Below(std::size(KEYS))];
        fan.PressKey(key);
        return done + fmt::format("key {}", static_cast<int>(key));
    }
    // Someone at the login screen knows the account's own; half of the time the monkey does too.
    const auto fields = FindComponents<TextField>();
    const auto editing = std::ranges::find_if(fields, &TextField::IsEditing);
    const std::string name = editing == fields.end() ? "" : (*editing)->Owner().Name();
    std::string text = TEXTS[Below(TEXTS.size())];
    // The draw comes before the comparison here and in the next line, so it is made whatever the
    // field is called, and the later choices of a seed do not shift with the name.
    if (Below(2) == 0 && name == "Mail") text = sample::EMAIL;
    if (Below(2) == 0 && name == "Password") text = DevServer::PASSWORD;
    // With everything selected the text replaces what the field holds; otherwise it joins it.
    if (Below(2) == 0) fan.PressKey(Key::SelectAll);
    // The frames of that key may have taken the field away, as the show's end locks the comment field.
    if (!Input::IsEnteringText()) return done + fmt::format("select all in {}, which let go of the keyboard", name);
    fan.Type(text);
    return done + fmt::format("type \"{}\" into {}", Describe(text), name);
}

std::string Monkey::PressBack() {
    fan.PressBack();
    return "back";
}

std::string Monkey::Wait() {
    const float seconds = Between(0.1f, 3);
    StepSeconds(seconds);
    return fmt::format("wait {:.1f} s", seconds);
}

std::string Monkey::GoAway() {
    // From 0 to 29. With 0 the focus is lost and regained with no frame stepped in between.
    const auto frames = static_cast<int>(Below(30));
    fan.SetFocus(false);
    StepFrames(frames);
    fan.SetFocus(true);
    return fmt::format("away for {} frames", frames);
}

std::string Monkey::LookAround() {
    const Vec2 by{Between(-300, 300), Between(-200, 200)};
    fan.Look(by);
    return fmt::format("look by ({:.0f}, {:.0f})", by.x, by.y);
}

std::string Monkey::Turn() {
    constexpr ScreenOrientation ORIENTATIONS[] = {ScreenOrientation::Portrait, ScreenOrientation::LandscapeLeft,
                                                  ScreenOrientation::LandscapeRight};
    const auto orientation = ORIENTATIONS[Below(std::size(ORIENTATIONS))];
    Screen::SetOrientation(orientation);
    StepFrames();
    return fmt::format("turn to {}", static_cast<int>(orientation));
}

// Picks one of 1,000,001 evenly spaced values, both ends included. Between -6 and 6, a remainder
// of 250,000 gives -3.
float Monkey::Between(float low, float high) {
    return low + (high - low) * static_cast<float>(random() % 1'000'001) / 1'000'000.f;
}

// Less one, so that the point stays on the screen: a width of 1080 gives 0 to 1079.
Vec2 Monkey::AnyPoint() {
    const Vec2 size = Screen::Size();
    return {Between(0, size.x - 1), Between(0, size.y - 1)};
}

// Returns what is wrong, or an empty text when nothing is, which lets `Run` go on.
std::string Monkey::Check() {
    if (const auto escaped = journal->TakeEscaped(); !escaped.empty())
        return fmt::format("an error escaped to the log: {}", fmt::join(escaped, " | "));

    const auto isLoading = [] { return FindComponent<LoadingCircle>() != nullptr; };
    const auto isBlank = [] { return Canvas::Shown().empty(); };
    // The unary plus turns each lambda into a plain function pointer; without it the two tuples
    // would differ in type and could not share a list.
    for (auto [since, limit, holds, what] :
         {std::tuple(&loadingSince, OVERLAY_LIMIT, +isLoading, "the loading overlay"),
          std::tuple(&blankSince, BLANK_LIMIT, +isBlank, "a screen with nothing on it")}) {
        if (!holds()) {
            *since = -1;
            continue;
        }
        // A negative time means that the state did not hold at the last look, so the count starts
        // now. An overlay first seen at 100 is questioned from 160 on.
        if (*since < 0) *since = Clock::Time();
        if (Clock::Time() - *since < limit) continue;
        // Whatever it waits for gets the time it needs on the machine's clock too.
        if (!StepUntil([&] { return !holds(); }, limit)) return fmt::format("{} stays up", what);
        *since = -1;
    }
    // Noted after each event, because a purchase leaves the pending file once it is settled.
    NotePendingPurchases();
    return "";
}

// Adds to the charged transactions and takes none away, so that `CheckLedger` still asks after
// those that have since left the file. A missing file means that nothing is pending.
void Monkey::NotePendingPurchases() {
    if (!std::filesystem::exists(PendingPurchases::File())) return;
    for (const auto& [product, receipt] : PendingPurchases::Load())
        chargedTransactions.insert(nlohmann::json::parse(receipt).at("TransactionID").get<std::string>());
}

std::string Monkey::CheckLedger() {
    if (const int coins = fan.server.Coins(); coins < 0) return fmt::format("the account owes {} coins", -coins);
    std::set<std::string> booked, pending;
    // The booking's key is compared with the receipt's `TransactionID` further down, so the two
    // must be the same text.
    for (const auto& booking : fan.server.Ledger("receipt"))
        if (!receiptsBefore.contains(booking.key)) booked.insert(booking.key);
    // The file is read afresh, since `chargedTransactions` also holds purchases that are no longer
    // pending.
    if (std::filesystem::exists(PendingPurchases::File()))
        for (const auto& [product, receipt] : PendingPurchases::Load())
            pending.insert(nlohmann::json::parse(receipt).at("TransactionID").get<std::string>());
    // Either place will do: booked means that the service has the receipt, pending that the client
    // still keeps it. A transaction found in neither is lost.
    for (const auto& transaction : chargedTransactions)
        if (!booked.contains(transaction) && !pending.contains(transaction))
            return fmt::format("the store charged for {}, which brought no coins and is no longer pending",
                               transaction);
    // What the client shows is what the service last said; once the app is at rest the two agree.
    if (PointBalanceCache::Instance().PointBalanceProperty().Get()) {
        // Read once before the wait, so that the app has up to 5 seconds to reach a fixed number.
        const int coins = fan.server.Coins();
        if (!StepUntil([&] { return UsableCoins() == coins; }, 5))
            return fmt::format("the app shows {} coins where the service holds {}", UsableCoins(), coins);
    }
    return "";
}

}  // namespace selvik

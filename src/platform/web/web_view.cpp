/*
 * Keeps a history of visits, loads one page at a time, and paints the result as textures cut into
 * strips that follow a scroll motion. A load is one routine in `work`: it fetches, lays out and
 * only then replaces `document`, so the old page can be painted and scrolled meanwhile. `progress`
 * is the shared state: below 100 a load is due or running, and the frame update starts it again if
 * its routine has ended. At 100 the update compares the box's width with the one the document was
 * laid out for, and reflows on a difference.
 */
#include "platform/web/web_view.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/painter.h"
#include "platform/web/address.h"

namespace selvik {
namespace {

/// In screen pixels.
constexpr int STRIP_HEIGHT = 128;
// Canvas units for each notch, or about 75 CSS pixels.
constexpr float WHEEL_STEP = 280;
/// How far a tap may miss a link, in CSS pixels.
constexpr float TAP_TOLERANCE = 8;
constexpr int PROGRESS_AT_START = 10;
constexpr int PROGRESS_WITH_MARKUP = 40;
/// Behind the first page while it loads, so that the app's night blue is not broken by a white flash.
constexpr std::array<std::uint8_t, 4> BLANK{0x0b, 0x10, 0x26, 0xff};

constexpr const char* NOTICE = R"(
<body style="margin: 0; padding: 130px 24px 0; background-color: #0b1026; color: #ffffff; text-align: center">
<b style="font-size: 18px">ページを表示できませんでした</b>
<p style="font-size: 14px; color: #c9d0f0">通信環境をご確認のうえ、<br>もう一度読み込んでください。</p>)";

Rect ToRect(const web::Area& area) { return {{area.x, area.y}, {area.Right(), area.Bottom()}}; }

/// Under our title it would seem to be ours.
[[noreturn]] void GoElsewhere(const std::string& url) {
    Device::Current().OpenUrl(url);
    // The throw ends the load in `Open`, which then shows the notice and reports this text as the
    // reason.
    throw std::runtime_error("the page is on another site, and went to the browser");
}

}  // namespace

void WebView::SetSite(const std::string& url) { site = web::OriginOf(url); }

bool WebView::IsOnSite(const std::string& url) const { return !site.empty() && web::OriginOf(url) == site; }

void WebView::Load(const std::string& url) {
    if (site.empty()) SetSite(url);
    // Compared with its fragment, so another anchor of the same page still makes a visit of its
    // own.
    if (!history.empty() && url == Url()) {
        Reload();
        return;
    }
    // Drops the visits ahead of this one: with three visits and `position` 0, one stays and the
    // new one gets index 1. Before the first load `position` is -1, which leaves zero.
    history.resize(position + 1);
    history.push_back({url, {}});
    GoTo(position + 1);
}

void WebView::Reload() {
    if (history.empty()) return;
    RememberOffset();
    Start(Open(Url()));
}

void WebView::GoTo(int index) {
    if (index < 0 || index >= std::ssize(history)) return;
    // Only a fragment differs, so scrolling is enough. During a load this cannot be told, since
    // `shownUrl` still names the page before.
    const bool isSamePage =
        progress == 100 && !shownUrl.empty() && web::WithoutFragment(history[index].url) == shownUrl;
    // Must come before `position` moves, or the offset would go to the wrong visit.
    RememberOffset();
    position = index;
    if (isSamePage)
        RestoreOffset();
    else
        Start(Open(Url()));
}

void WebView::RememberOffset() {
    // During a load `position` is already at the new visit while the motion still belongs to the
    // old page, and an offset on the notice says nothing about the page.
    if (progress == 100 && !shownUrl.empty()) history[position].offset = motion.Offset();
}

void WebView::RestoreOffset() {
    const auto anchor = document.page.anchors.find(web::FragmentOf(Url()));
    const float start = anchor == document.page.anchors.end() ? 0 : static_cast<float>(anchor->second) * ZOOM;
    // A remembered offset wins over the anchor. Anchors are in CSS pixels: one at 200 starts the
    // view at 750.
    motion.JumpTo(history[position].offset.value_or(start));
}

void WebView::Start(Routine routine) {
    // Otherwise an older load could finish later and replace the newer page.
    work.Stop();
    progress = PROGRESS_AT_START;
    work = StartRoutine(std::move(routine));
}

// The address is taken by value, because the history may change while the routine is suspended.
Routine WebView::Open(std::string url) {
    // So that a listener may load another page, and one added just after `Load` hears of this one.
    co_await NextFrame();
    started.Notify(url);
    web::Document next;
    std::optional<std::string> failure;
    try {
        if (web::IsWebAddress(url) && !IsOnSite(url)) GoElsewhere(url);
        next.source = co_await web::FetchPage(url);
        // The fetch may have ended at another address than the one asked for, so the site is
        // checked again.
        if (!IsOnSite(next.source.url)) GoElsewhere(next.source.url);
        progress = PROGRESS_WITH_MARKUP;
        next = co_await LayOut(std::move(next));
    } catch (const std::exception& error) {
        // A handler cannot contain `co_await`, so the reason is kept and the notice is laid out
        // after it.
        failure = error.what();
    }
    if (failure) {
        Log::Warning("A web page cannot be shown: " + *failure);
        try {
            next = co_await LayOut({.source = {.html = NOTICE}});
        } catch (const std::exception&) {
            // With no markup at all, `Paint` fills the box with `BLANK`.
            next = {};
        }
    }

    shownUrl = web::WithoutFragment(next.source.url);
    // Keeps the address where the fetch ended, with the requested fragment put back: `a#x` that
    // ended at `b` becomes `b#x`. After a failure the visit keeps its address, so that `Reload`
    // tries it again.
    if (!failure) history[position].url = shownUrl + url.substr(web::WithoutFragment(url).size());
    Show(std::move(next));
    RestoreOffset();
    // Comes before the listeners are told, so that they see a finished load.
    progress = 100;
    if (failure)
        failed.Notify(url, *failure);
    else
        loaded.Notify(Url());
}

Routine WebView::Reflow() {
    const int width = ViewSize().x;
    try {
        web::Document next = co_await LayOut(document);
        // Taken after the wait, so that scrolling during the layout counts. An offset of 1500 on a
        // height of 2000 gives 0.75, and a new height of 3000 puts it at 2250.
        const float share = motion.Offset() / static_cast<float>(std::max(1, document.page.height));
        Show(std::move(next));
        motion.JumpTo(share * static_cast<float>(document.page.height));
    } catch (const std::exception& error) {
        // The old layout stays, and this width is not tried again.
        document.source.viewWidth = width;
        failed.Notify(Url(), error.what());
    }
}

Task<web::Document> WebView::LayOut(web::Document draft) {
    GetBox().LayOutNow();
    // Stored with the document, which is how `OnUpdate` notices that the box has another width.
    draft.source.viewWidth = ViewSize().x;
    draft.source.viewHeight = ViewSize().y;
    // Stops at 99, as 100 means that the load is over; a share of 0.5 gives 69. A reflow runs at
    // 100 and leaves the figure alone.
    const auto onProgress = [this](float share) {
        if (progress < 100) progress = static_cast<int>(std::lerp(PROGRESS_WITH_MARKUP, 99, share));
    };
    const auto onFailure = [this](const std::string& url, const std::string& reason) { failed.Notify(url, reason); };
    return web::Complete(std::move(draft), {onProgress, onFailure});
}

void WebView::Show(web::Document ready) {
    document = std::move(ready);
    // They hold pixels of the old layout.
    strips.clear();
    motion.Resize(GetBox().Size().y, static_cast<float>(document.page.height) * ZOOM);
    NoteLookChange();
}

// A box 1500 units wide gives 400 CSS pixels. The lower bound gives even a collapsed box a usable
// layout width.
glm::ivec2 WebView::ViewSize() const { return glm::clamp(glm::round(GetBox().Size() / ZOOM), 100.f, 4000.f); }

void WebView::SetMargins(Insets margins) { GetBox().SetMargin(margins); }

void WebView::OnUpdate() {
    if (work.IsDone()) {
        // A load ends early when the object is switched off.
        if (progress < 100)
            Start(Open(Url()));
        else if (!document.source.html.empty() && document.source.viewWidth != ViewSize().x)
            work = StartRoutine(Reflow());
    }
    // The box's height can change without a reflow, which looks at the width alone.
    motion.Resize(GetBox().Size().y, static_cast<float>(document.page.height) * ZOOM);
    motion.Step(Clock::Delta());
    ChangeLook(paintedOffset, motion.Offset());
}

void WebView::OnPress(const PointerEvent&) {
    // Must be read before `Hold`, since `OnClick` asks whether the page was moving when the touch
    // came.
    wasMoving = !motion.IsAtRest();
    motion.Hold();
}

void WebView::OnRelease(const PointerEvent& event) {
    // After a drag, `OnDragEnd` does this instead.
    if (!event.isDragging) motion.Release();
}

void WebView::OnDrag(const PointerEvent& event) {
    const Box& box = GetBox();
    motion.Pull(box.ScreenToLocal(event.position).y - box.ScreenToLocal(event.position - event.delta).y);
}

bool WebView::OnWheel(Vec2 notches) {
    motion.GlideBy(-notches.y * WHEEL_STEP);
    return motion.Range() > 0;
}

void WebView::OnClick(const PointerEvent& event) {
    if (event.isDragging || wasMoving) return;
    const Vec2 fromCorner = GetBox().ScreenToLocal(event.position) - GetBox().LocalRect().At({0, 1});
    // Local y grows upwards and page y downwards. A tap 75 units below the top edge at an offset
    // of 300 gives 375, or 100 CSS pixels.
    const Vec2 point = Vec2(fromCorner.x, motion.Offset() - fromCorner.y) / ZOOM;
    std::string url;
    float nearest = TAP_TOLERANCE;
    for (const web::Link& link : document.page.links) {
        const Rect rect = ToRect(link.area);
        const float distance = glm::distance(point, glm::clamp(point, rect.min, rect.max));
        // `nearest` shrinks with each hit, so the closest link wins; of equally close ones, the
        // last.
        if (rect.IsEmpty() || distance > nearest) continue;
        nearest = distance;
        url = link.url;
    }
    if (url.empty()) return;
    if (IsOnSite(url)) {
        Load(url);
    } else if (web::IsMailLink(url)) {
        if (const std::string mail = web::PlainMailLink(url); !mail.empty())
            Device::Current().OpenUrl(mail);
        else
            Log::Warning("A page's mail link names no address that a mail app should be handed");
    } else {
        Device::Current().OpenUrl(url);
    }
}

void WebView::Paint(Painter& painter, const Box& box) {
    const Rect rect = box.LocalRect();
    if (rect.IsEmpty() || !box.GetCanvas()) return;
    const bool isBlank = document.source.html.empty();
    const auto ground = isBlank ? BLANK : document.page.ground;
    const auto channel = [&](int index) { return static_cast<float>(ground[index]) / 255; };
    painter.Fill({.rect = rect, .color = {channel(0), channel(1), channel(2)}});
    if (isBlank) return;

    const float density = box.GetCanvas()->Scale();
    const int width = static_cast<int>(std::ceil(rect.Width() * density));
    if (stripScale != density || stripWidth != width) strips.clear();
    stripScale = density;
    stripWidth = width;

    const float top = std::round(motion.Offset() * density);
    // With `top` at 300 and 500 pixels in view, strips 2 to 6 are needed. The bound of 0 covers an
    // offset above the page's top.
    const int first = std::max(0, static_cast<int>(top / STRIP_HEIGHT));
    const int last = static_cast<int>((top + rect.Height() * density) / STRIP_HEIGHT);
    std::erase_if(strips, [&](const auto& strip) { return strip.first < first || strip.first > last; });

    // Each texel lies on exactly one pixel of the screen.
    const Vec2 corner = box.ScreenToLocal(glm::round(box.LocalToScreen(rect.At({0, 1}))));
    Painter clipped = painter;
    clipped.Clip(rect);
    for (int number = first; number <= last; ++number) {
        auto& strip = strips[number];
        if (!strip)
            strip = std::make_shared<Texture>(web::Rasterise(document.page, document.pictures, density * ZOOM,
                                                             number * STRIP_HEIGHT, width, STRIP_HEIGHT));
        // The strip's lower edge: at density 1 and `top` 300, strip 2 ends at row 384, which is 84
        // below the corner.
        const Vec2 low = corner + Vec2(0, top - static_cast<float>((number + 1) * STRIP_HEIGHT)) / density;
        clipped.Fill({.rect = {low, low + strip->Size() / density}, .texture = strip});
    }
}

}  // namespace selvik

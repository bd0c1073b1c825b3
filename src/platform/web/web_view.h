#pragma once

#include "platform/base/listeners.h"
#include "platform/render/texture.h"
#include "platform/ui/graphic.h"
#include "platform/ui/measures.h"
#include "platform/ui/pointer.h"
#include "platform/ui/widgets/scroll_motion.h"
#include "platform/web/document.h"

namespace selvik {

/// Shows web pages in its box, which must be on a canvas. It runs no scripts and sends no forms; see docs/web.md.
class WebView final : public Graphic, public IPressHandler, public IDragHandler, public IWheelHandler {
public:
    /// Canvas units to a CSS pixel, which makes an upright screen 400 wide, as on a phone.
    static constexpr float ZOOM = 3.75f;

    WebView() : Graphic(true) {}

    /// Pages of other sites go to the system's browser, by a link or a redirect alike, and the view takes no file of
    /// theirs. Until this is called, the site is that of the first page loaded.
    void SetSite(const std::string& url);
    /// The page before stays until this one is ready. One that fails gives way to a notice.
    void Load(const std::string& url);
    void Reload();
    bool CanGoBack() const { return position > 0; }
    bool CanGoForward() const { return position + 1 < std::ssize(history); }
    void GoBack() { GoTo(position - 1); }
    void GoForward() { GoTo(position + 1); }

    /// Empty before the first `Load`.
    std::string Url() const { return history.empty() ? "" : history[position].url; }
    /// Of loading, from 0 to 100. It is 100 whenever nothing is being loaded.
    int Progress() const { return progress; }
    const web::Page& ShownPage() const { return document.page; }
    /// In canvas units from the top.
    float ScrollOffset() const { return motion.Offset(); }

    /// While hidden it goes on loading, and lets touches through.
    void SetVisible(bool isVisible) { SetEnabled(isVisible); }
    /// In canvas units, from the edges of its parent.
    void SetMargins(Insets margins);

    Subscription OnLoadStart(std::function<void(std::string url)> listener) { return started.Add(std::move(listener)); }
    Subscription OnLoadEnd(std::function<void(std::string url)> listener) { return loaded.Add(std::move(listener)); }
    /// For a page, in place of `OnLoadEnd`; and for each style sheet or picture that a page has to do without.
    Subscription OnError(std::function<void(std::string url, std::string reason)> listener) {
        return failed.Add(std::move(listener));
    }

    void Paint(Painter& painter, const Box& box) override;

private:
    struct Visit {
        std::string url;
        /// None until it has been left.
        std::optional<float> offset;
    };

    void OnUpdate() override;
    void OnPress(const PointerEvent&) override;
    void OnRelease(const PointerEvent&) override;
    void OnClick(const PointerEvent& event) override;
    void OnDragBegin(const PointerEvent&) override { motion.Hold(); }
    void OnDrag(const PointerEvent& event) override;
    void OnDragEnd(const PointerEvent&) override { motion.Release(); }
    bool OnWheel(Vec2 notches) override;

    void GoTo(int index);
    void RememberOffset();
    void RestoreOffset();
    void Start(Routine routine);
    Routine Open(std::string url);
    Routine Reflow();
    Task<web::Document> LayOut(web::Document draft);
    void Show(web::Document ready);
    glm::ivec2 ViewSize() const;

    bool IsOnSite(const std::string& url) const;

    /// Its origin.
    std::string site;
    std::vector<Visit> history;
    int position = -1;
    /// The address that `document` came from; empty while it is the notice.
    std::string shownUrl;
    int progress = 100;
    RoutineHandle work;
    web::Document document;

    ScrollMotion motion;
    float paintedOffset = 0;
    /// A touch that stops the page is not meant for a link.
    bool wasMoving = false;

    /// The visible strips of the page, by their number from the top.
    std::map<int, std::shared_ptr<Texture>> strips;
    float stripScale = 0;
    int stripWidth = 0;

    Listeners<std::string> started;
    Listeners<std::string> loaded;
    Listeners<std::string, std::string> failed;

    SELVIK_FIELDS(WebView, Graphic)
};

}  // namespace selvik

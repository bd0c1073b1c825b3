/*
 * Declares the container through which litehtml asks for measures and files, and draws. Layout
 * calls come first and set up the fonts, base address and imports that the drawing calls then rely
 * on. The source is only read; results go straight into the page, so a recording cut short by an
 * exception leaves the page partly filled.
 */
#pragma once

#include <litehtml/litehtml.h>
#include <unicode/brkiter.h>

#include "platform/text/internal/fonts.h"
#include "platform/web/page.h"

namespace selvik::web {

/// Keeps sums of coordinates far from overflow.
Area ToArea(const litehtml::position& position);

/// Answers litehtml's questions from a source, and notes in a page what it draws.
class Recorder final : public litehtml::document_container {
public:
    // Keeps references to both, so they must outlive the recorder. Throws when ICU cannot supply
    // its line breaker.
    Recorder(const PageSource& source, Page& page);

    /// From `base`, or else from the page.
    std::string AddressOf(const char* reference, const char* base = nullptr) const;

private:
    using Handle = litehtml::uint_ptr;

    // What measuring and drawing need again after create_font; sizes are in pixels.
    struct Font {
        Owned<PangoLayout, g_object_unref> layout;
        int size;
        int ascent;
        unsigned decoration;
    };

    Handle create_font(const char* families, int size, int weight, litehtml::font_style style, unsigned decoration,
                       litehtml::font_metrics* metrics) override;
    int text_width(const char* text, Handle font) override;
    void split_text(const char* text, const std::function<void(const char*)>& onWord,
                    const std::function<void(const char*)>& onSpace) override;
    void transform_text(std::string& text, litehtml::text_transform transform) override;
    // At 96 pixels and 72 points to the inch, 12 points are 16 pixels and 10 are 13, rounded down.
    // The wider type keeps the product from overflowing.
    int pt_to_px(int points) const override { return static_cast<int>(points * 4LL / 3); }
    int get_default_font_size() const override { return 16; }
    const char* get_default_font_name() const override { return "sans-serif"; }

    void draw_text(Handle, const char* text, Handle font, litehtml::web_color color,
                   const litehtml::position& position) override;
    void draw_list_marker(Handle, const litehtml::list_marker& marker) override;
    void draw_background(Handle, const litehtml::background_paint& paint) override;
    void draw_borders(Handle, const litehtml::borders& borders, const litehtml::position& position, bool) override;
    void set_clip(const litehtml::position& position, const litehtml::border_radiuses&, bool, bool) override;
    void del_clip() override;

    void set_base_url(const char* url) override;
    void load_image(const char* reference, const char* base, bool) override;
    void get_image_size(const char* reference, const char* base, litehtml::size& size) override;
    void import_css(std::string& text, const std::string& reference, std::string& base) override;

    void get_client_rect(litehtml::position& client) const override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(std::string& language, std::string&) const override { language = "ja"; }

    // A recorded page has no title bar, no pointer and no elements of our own.
    void delete_font(Handle) override {}
    void set_caption(const char*) override {}
    void set_cursor(const char*) override {}
    void link(const litehtml::document::ptr&, const litehtml::element::ptr&) override {}
    void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
    litehtml::element::ptr create_element(const char*, const litehtml::string_map&,
                                          const litehtml::document::ptr&) override {
        // Null lets litehtml make its own element for every tag.
        return nullptr;
    }

    // The single way into page.marks, so that limits and clipping hold for every kind of mark.
    void Add(Mark mark, const Area& within);

    const PageSource& source;
    Page& page;
    // Starts as the page's address and may be changed by set_base_url; it serves references that
    // come without a base.
    std::string baseUrl;
    /// A handle is an index plus one.
    std::vector<Font> fonts;
    // Never empty. Each entry lies within the one before, so the last is the clip in force.
    std::vector<Area> clips;
    // Resolved addresses of the sheets met so far. It is not cleared, so another layout that
    // should read them again needs a new recorder.
    std::set<std::string> imported;
    // Set to a new text by each split_text, so calls must not overlap.
    std::unique_ptr<icu::BreakIterator> lineBreaks;
};

}  // namespace selvik::web

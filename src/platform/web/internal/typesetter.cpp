/*
 * Lays a page's HTML out with litehtml and gathers the result in one Page. Typeset gives the
 * recorder the source and that Page, then has litehtml parse, lay out and draw through it, in that
 * order, since drawing needs the finished layout. FindLinks afterwards walks the element tree for
 * links and anchors, and CheckPage has the last word.
 */
#include "platform/web/internal/typesetter.h"

#include "platform/web/internal/master_style.h"
#include "platform/web/internal/recorder.h"

namespace selvik::web {
namespace {

constexpr int MAX_DEPTH = 256;

// The url goes down by value, so that a link holds for what lies inside it, and an inner link
// replaces it for its own subtree alone.
void FindLinks(const litehtml::element& element, const Recorder& recorder, Page& page, std::string url, int depth) {
    if (depth > MAX_DEPTH) throw std::runtime_error("the page is nested too deeply");
    if (element.get_display() == litehtml::display_none) return;
    if (const char* target = element.get_attr("href"); target && std::string_view(element.get_tagName()) == "a")
        url = recorder.AddressOf(target);

    litehtml::position place = element.get_placement();
    // Taken before the padding is added. Of several elements with the same id, emplace keeps the
    // first.
    if (const char* id = element.get_attr("id")) page.anchors.emplace(id, ToArea(place).y);
    place += element.get_paddings();
    // An inline element has no box; its words have.
    const bool hasBox = element.get_display() != litehtml::display_inline;
    if (!url.empty() && hasBox && element.is_visible()) page.links.push_back({ToArea(place), url});

    for (int index = 0; std::cmp_less(index, element.get_children_count()); ++index)
        FindLinks(*element.get_child(index), recorder, page, url, depth + 1);
}

}  // namespace

Page Typeset(const PageSource& source) {
    Page page;
    Recorder recorder(source, page);
    litehtml::context context;
    context.load_master_stylesheet(MASTER_STYLE);
    const Owned<char, g_free> html(g_utf8_make_valid(source.html.data(), std::ssize(source.html)));
    const auto document = litehtml::document::createFromUTF8(html.get(), &recorder, &context);
    document->render(source.viewWidth);
    page.height = document->height();
    if (page.height < 0 || page.height > MAX_PAGE_HEIGHT) throw std::runtime_error("the page is too long");

    // The clip reaches the view's foot even on a short page: 300 high in a view of 800 gives 800.
    const litehtml::position whole(0, 0, source.viewWidth, std::max(page.height, source.viewHeight));
    document->draw(0, 0, 0, &whole);
    FindLinks(*document->root(), recorder, page, "", 0);
    CheckPage(page, source.viewWidth);
    return page;
}

}  // namespace selvik::web

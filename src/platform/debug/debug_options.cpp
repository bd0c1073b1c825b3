/*
 * Keeps one list of option pages for the whole process, and turns typed readers and writers into
 * entries that speak only text. The factory functions wrap the conversions, AddPage stores
 * finished pages, and Find looks an entry up by page title and name. Edit checks a text against
 * the entry's kind before the writer sees it. The wrapped writers are less strict, so text that a
 * user typed belongs in Edit and not in `write`.
 */
#include "platform/debug/debug_options.h"

#include <charconv>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

struct PageList {
    std::vector<DebugOptionPage> pages;
};

}  // namespace

DebugOption DebugOptions::Text(std::string category, std::string name, std::function<std::string()> read,
                               std::function<void(const std::string&)> write, bool secret) {
    return {
        DebugOption::Kind::Text, std::move(category), std::move(name), secret, std::move(read), std::move(write), {}};
}

// The writer relies on std::stoi, which throws on "abc" but reads "12px" as 12; Edit lets neither
// through.
DebugOption DebugOptions::Number(std::string category, std::string name, std::function<int()> read,
                                 std::function<void(int)> write) {
    return {DebugOption::Kind::Number,
            std::move(category),
            std::move(name),
            false,
            [read = std::move(read)] { return std::to_string(read()); },
            [write = std::move(write)](const std::string& text) { write(std::stoi(text)); },
            {}};
}

// The writer takes any text other than "true" as false, and Edit refuses such text beforehand.
DebugOption DebugOptions::Flag(std::string category, std::string name, std::function<bool()> read,
                               std::function<void(bool)> write) {
    return {DebugOption::Kind::Flag,
            std::move(category),
            std::move(name),
            false,
            [read = std::move(read)] { return std::string(read() ? "true" : "false"); },
            [write = std::move(write)](const std::string& text) { write(text == "true"); },
            {}};
}

// An action has neither reader nor writer, and calling an empty std::function throws, so look at
// `kind` before using them.
DebugOption DebugOptions::Action(std::string category, std::string name, std::function<void()> run) {
    return {DebugOption::Kind::Action, std::move(category), std::move(name), false, {}, {}, std::move(run)};
}

void DebugOptions::AddPage(DebugOptionPage page) {
    auto& pages = Immortal<PageList>().pages;
    for (auto& existing : pages)
        if (existing.title == page.title) {
            // The page keeps its place in the list, but its entries are new ones, so a pointer
            // that Find gave into the old ones no longer holds.
            existing = std::move(page);
            return;
        }
    pages.push_back(std::move(page));
}

const std::vector<DebugOptionPage>& DebugOptions::Pages() { return Immortal<PageList>().pages; }

const DebugOption* DebugOptions::Find(std::string_view page, std::string_view name) {
    for (const auto& each : Pages()) {
        if (each.title != page) continue;
        // The category is not compared: when two entries of a page share a name, the first one is
        // found.
        for (const auto& entry : each.entries)
            if (entry.name == name) return &entry;
    }
    return nullptr;
}

bool DebugOptions::Edit(const DebugOption& entry, std::string_view value) {
    switch (entry.kind) {
        case DebugOption::Kind::Action:
            entry.run();
            return true;
        case DebugOption::Kind::Number: {
            int number = 0;
            const auto* end = value.data() + value.size();
            const auto [stop, error] = std::from_chars(value.data(), end, number);
            // The whole text must be used up. "-5" passes, while " 7", "+7", "7a" and a number too
            // large for an int are refused.
            if (value.empty() || error != std::errc() || stop != end) return false;
            // The writer gets the plain form of the number, so "007" arrives as "7".
            entry.write(std::to_string(number));
            return true;
        }
        // A flag that passes the check shares the write below with text, which takes any value.
        case DebugOption::Kind::Flag:
            if (value != "true" && value != "false") return false;
            break;
        case DebugOption::Kind::Text:
            break;
    }
    entry.write(std::string(value));
    return true;
}

}  // namespace selvik

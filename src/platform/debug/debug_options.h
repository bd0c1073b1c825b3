#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace selvik {

/// One entry that the debug options panel shows: a value that it reads and edits, or an action that it runs.
struct DebugOption {
    enum class Kind : std::uint8_t { Text, Number, Flag, Action };

    Kind kind = Kind::Text;
    /// Which of the page's headings it stands under.
    std::string category;
    std::string name;
    /// Passwords and tokens: shown as dots, yet editable.
    bool secret = false;
    /// The value as the panel shows it: a number in decimal, a flag as "true" or "false".
    std::function<std::string()> read;
    std::function<void(const std::string&)> write;
    std::function<void()> run;
};

/// An option object of the app: its entries, in the order they are shown.
struct DebugOptionPage {
    std::string title;
    std::vector<DebugOption> entries;
};

/// The pages of the developer's options panel, and the panel itself (debug_options_panel.h). Main thread only.
namespace DebugOptions {

DebugOption Text(std::string category, std::string name, std::function<std::string()> read,
                 std::function<void(const std::string&)> write, bool secret = false);
DebugOption Number(std::string category, std::string name, std::function<int()> read, std::function<void(int)> write);
DebugOption Flag(std::string category, std::string name, std::function<bool()> read, std::function<void(bool)> write);
DebugOption Action(std::string category, std::string name, std::function<void()> run);

/// Replaces a page with the same title, so that registering twice shows it once.
void AddPage(DebugOptionPage page);
const std::vector<DebugOptionPage>& Pages();
/// Nothing when there is no such entry.
const DebugOption* Find(std::string_view page, std::string_view name);
/// A number takes only a whole decimal number, a flag "true" or "false"; anything else is refused with false and
/// changes nothing. An action is run whatever `value` is.
bool Edit(const DebugOption& entry, std::string_view value);

}  // namespace DebugOptions
}  // namespace selvik

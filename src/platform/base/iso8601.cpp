/*
 * Converts between `DateTime` and text. Parsing sends one `Scanner` through date, time of day and
 * zone in the order of the text; the helpers carry on after a mismatch, and the verdict falls at
 * the end. Formatting cuts a pattern into runs of one repeated character and writes each in turn.
 */
#include "platform/base/iso8601.h"

#include <fmt/format.h>

namespace selvik {
namespace {

using namespace std::chrono;

/// Takes a text apart from the front. A mismatch is remembered, so that it can be asked for once at the end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : rest(text) {}

    // For optional parts: a mismatch consumes nothing and is not held against the text, unlike in
    // `Expect`.
    bool Take(char expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(1);
        return true;
    }
    void Expect(char expected) { isValid &= Take(expected); }
    bool AtDigit() const { return !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; }
    bool MatchedAll() const { return isValid && rest.empty(); }

    // Wants exactly `digits` digits. In "7:" a two-digit number stops early with one still due,
    // which marks the text invalid.
    int Number(int digits, int largest) {
        int number = 0;
        for (; digits > 0 && AtDigit(); --digits, rest.remove_prefix(1)) number = number * 10 + (rest[0] - '0');
        isValid &= digits == 0 && number <= largest;
        return number;
    }

private:
    std::string_view rest;
    bool isValid = true;
};

microseconds ScanTimeOfDay(Scanner& in) {
    microseconds time = hours(in.Number(2, 23));
    in.Expect(':');
    time += minutes(in.Number(2, 59));
    if (!in.Take(':')) return time;
    time += seconds(in.Number(2, 59));
    if (!in.Take('.')) return time;
    microseconds unit = seconds(1);
    do {
        // The unit shrinks tenfold before each digit: ".678" adds 600,000, 70,000 and 8,000
        // microseconds. From the seventh digit on it is 0, so further digits are read but add
        // nothing. A point without a digit is invalid.
        time += (unit /= 10) * in.Number(1, 9);
    } while (in.AtDigit());
    return time;
}

// Takes "Z", "+09:00", "+0900" and "+09". Anything else consumes nothing and counts as UTC;
// whatever is left over then fails `MatchedAll`.
minutes ScanZone(Scanner& in) {
    if (in.Take('Z')) return {};
    const bool isWest = in.Take('-');
    if (!isWest && !in.Take('+')) return {};
    minutes offset = hours(in.Number(2, 23));
    if (in.Take(':') || in.AtDigit()) offset += minutes(in.Number(2, 59));
    return isWest ? -offset : offset;
}

}  // namespace

std::optional<DateTime> ParseIso8601(std::string_view text) {
    Scanner in(text);
    const year y(in.Number(4, 9999));
    in.Expect('-');
    const month m(in.Number(2, 12));
    in.Expect('-');
    const year_month_day date = y / m / in.Number(2, 31);
    // Refuses days that the month lacks, such as 30 February, before the date is turned into a
    // count of days.
    if (!date.ok()) return std::nullopt;
    DateTime time = sys_days(date);
    if (in.Take('T')) {
        time += ScanTimeOfDay(in);
        // The text shows local time, so the offset comes off: 03:04:05+09:00 is 18:04:05 UTC on
        // the day before.
        time -= ScanZone(in);
    }
    // The range is checked after the zone, which can push a time out of it: 0001-01-01T00:00+01:00
    // falls in the year 0.
    if (!in.MatchedAll() || time < sys_days(1y / 1 / 1) || time >= sys_days(10000y / 1 / 1)) return std::nullopt;
    return time;
}

std::string FormatIso8601(DateTime time) {
    return FormatDateTime(time, time == floor<seconds>(time) ? "yyyy-MM-ddTHH:mm:ssK" : "yyyy-MM-ddTHH:mm:ss.ffffffK");
}

std::string FormatDateTime(DateTime time, std::string_view pattern, minutes offset) {
    // Rounds down rather than towards zero, so that times before 1970 also land on their own day
    // with a clock that is not negative.
    const auto midnight = floor<days>(time + offset);
    const year_month_day date(midnight);
    const hh_mm_ss clock(time + offset - midnight);
    // The sign is written apart from the digits, or -30 minutes would lose it: the result is
    // "-00:30".
    const auto zone =
        fmt::format("{}{:02}:{:02}", offset < 0min ? '-' : '+', abs(offset) / 1h, abs(offset).count() % 60);

    std::string text;
    while (!pattern.empty()) {
        // The length of the run is also the field's width: "MM" pads March to "03", "M" gives "3".
        const auto field = pattern.substr(0, pattern.find_first_not_of(pattern[0]));
        pattern.remove_prefix(field.size());
        const auto padded = [&](std::int64_t number) { return fmt::format("{:0{}}", number, field.size()); };
        switch (field[0]) {
            case 'y':
                text += padded(field.size() > 2 ? int(date.year()) : int(date.year()) % 100);
                break;
            case 'M':
                text += padded(unsigned(date.month()));
                break;
            case 'd':
                text += padded(unsigned(date.day()));
                break;
            case 'H':
                text += padded(clock.hours().count());
                break;
            case 'm':
                text += padded(clock.minutes().count());
                break;
            case 's':
                text += padded(clock.seconds().count());
                break;
            case 'f':
                // Six digits first, to keep leading zeros; then the precision cuts without
                // rounding and the fill extends to the right. For 678,000 microseconds "fff" gives
                // "678" and eight f's give "67800000".
                text += fmt::format("{0:0<{1}.{1}}", fmt::format("{:06}", clock.subseconds().count()), field.size());
                break;
            case 'z':
                text += zone;
                break;
            case 'K':
                text += offset == 0min ? "Z" : zone;
                break;
            default:
                text += field;
        }
    }
    return text;
}

}  // namespace selvik

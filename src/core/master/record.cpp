/*
 * Splits tab-separated text into rows and turns their cells into typed fields, each read consuming
 * one cell, so fields must be read in column order.
 */
#include "core/master/record.h"

#include "platform/text/numbers.h"

namespace selvik {

std::string_view TableRow::NextCell() {
    const auto cell = rest.substr(0, rest.find('\t'));
    // Skips the cell and its tab, but the last cell has no tab: for "Anna" it removes 4
    // characters, not 5, and later cells read as empty.
    rest.remove_prefix(std::min(cell.size() + 1, rest.size()));
    return cell;
}

void TableRow::ReadField(std::string& field) { field = NextCell(); }
void TableRow::ReadField(bool& field) { field = NextCell() == "1"; }
void TableRow::ReadField(int& field) { field = ParseNumber<int>(NextCell()).value_or(0); }
void TableRow::ReadField(std::optional<int>& field) { field = ParseNumber<int>(NextCell()); }
void TableRow::ReadField(std::uint8_t& field) { field = ParseNumber<std::uint8_t>(NextCell()).value_or(0); }
void TableRow::ReadField(float& field) { field = ParseNumber<float>(NextCell()).value_or(0); }

void TableRow::ReadField(std::vector<int>& field) {
    // Pieces that are no number are left out: "3,x,5" adds 3 and 5.
    for (const auto piece : Split(NextCell(), ','))
        if (const auto number = ParseNumber<int>(piece)) field.push_back(*number);
}

std::vector<TableRow> ParseTable(std::string_view content) {
    std::vector<TableRow> rows;
    int headersLeft = 2;
    for (auto line : Split(content, '\n')) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        // Blank lines are skipped before the headers are counted, so they never stand for one.
        if (line.empty()) continue;
        if (headersLeft > 0) {
            --headersLeft;
        } else {
            rows.emplace_back(line);
        }
    }
    return rows;
}

}  // namespace selvik

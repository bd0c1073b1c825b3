/*
 * Reads lengths, anchors and insets from the nodes of a data file, accepting the short forms as
 * well as the full ones. Each Read picks a form by the node's kind, text or number of items and
 * writes the result into the value it was given. Lengths are parsed here in full, while numbers in
 * lists and names go through shared helpers. A pair of lengths uses the reader for one length
 * twice.
 */
#include "platform/ui/measures.h"

#include <charconv>

#include <fmt/format.h>

namespace selvik {

void FieldCodec<Length>::Read(Length& value, const DataNode& node, const ReadContext&) {
    const std::string_view text = node.Text();
    const auto number = [&](std::string_view digits) {
        constexpr float LARGEST = 1e9f;
        float result = 0;
        const auto [stop, error] = std::from_chars(digits.data(), digits.data() + digits.size(), result);
        // All of the text must be used, so "12px" fails, as does an empty string. The range is
        // tested in the positive and then negated because from_chars accepts "nan", which fails
        // every comparison.
        if (error != std::errc() || stop != digits.data() + digits.size() || !(result >= 0 && result < LARGEST))
            node.Fail(fmt::format("expected a number, a percentage, fit, fill or \"fill WEIGHT\", not \"{}\"", text));
        return result;
    };
    constexpr std::string_view WEIGHTED = "fill ";
    if (text == "fit") {
        value = Length::Fit();
    } else if (text == "fill") {
        value = Length::Fill();
    } else if (text.starts_with(WEIGHTED)) {
        value = Length::Fill(number(text.substr(WEIGHTED.size())));
    } else if (text.ends_with('%')) {
        // Stored as a fraction: "50%" becomes 0.5.
        value = Length::Share(number(text.substr(0, text.size() - 1)) / 100);
    } else {
        // A bare number converts to a fixed length.
        value = number(text);
    }
}

void FieldCodec<Anchor>::Read(Anchor& value, const DataNode& node, const ReadContext& context) {
    if (node.kind == DataNode::Kind::List) {
        Vec2 fraction;
        ReadValue(fraction, node, context);
        value = {fraction.x, fraction.y};
        return;
    }
    // The order carries the meaning: rows of three from the bottom up, each from left to right.
    // TopLeft has index 6, so row 2 and column 0, which gives {0, 1}.
    constexpr std::string_view NAMES[] = {"BottomLeft", "Bottom",  "BottomRight", "Left",    "Center",
                                          "Right",      "TopLeft", "Top",         "TopRight"};
    const auto [row, column] = std::div(static_cast<int>(detail::ReadChoice(node, NAMES)), 3);
    value = {column / 2.f, row / 2.f};
}

void FieldCodec<Insets>::Read(Insets& value, const DataNode& node, const ReadContext& context) {
    if (node.kind == DataNode::Kind::Map) return ReadFields(&value, FieldsOf<Insets>(), node, context);
    std::array<float, 4> sides{};
    const std::size_t count = node.items.size() == 2 ? 2 : 4;
    detail::ReadNumbers(std::span(sides).first(count), node);
    // With two numbers the remainder wraps round to reuse them: [10, 20] gives 10 for top and
    // bottom, 20 for right and left. With four, each index stays as it is.
    value = {sides[0], sides[1], sides[2 % count], sides[3 % count]};
}

void FieldCodec<BothLengths>::Read(BothLengths& value, const DataNode& node, const ReadContext& context) {
    const bool isPair = node.kind == DataNode::Kind::List;
    // Checked before the two items are indexed below.
    if (isPair && node.items.size() != 2) node.Fail("expected one length, or a width and a height");
    // The members are references, so this writes straight to the lengths they were bound to; a
    // single node is read once for each.
    ReadValue(value.width, isPair ? node.items[0] : node, context);
    ReadValue(value.height, isPair ? node.items[1] : node, context);
}

}  // namespace selvik

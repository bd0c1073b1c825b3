/*
 * Checks the limits ParseJson sets on nesting and trailing bytes, and that its error messages
 * repeat nothing from the input.
 */
#include "platform/base/json.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

namespace selvik {
namespace {

using namespace testing;

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

TEST(Json, BoundsNestingButNotBracketsInText) {
    EXPECT_TRUE(ParseJson(Nested(MAX_JSON_DEPTH)).is_array());
    // The escaped quote keeps the string open, so the brackets after it are text and do not count
    // as depth.
    EXPECT_TRUE(ParseJson(R"("\")" + Nested(1000) + '"').is_string());
    // In the last text the backslash itself is escaped: the string ends there, and the 100
    // brackets do count.
    for (const auto& text : {Nested(MAX_JSON_DEPTH + 1), Nested(1'000'000), R"(["\\",)" + Nested(100) + "]"})
        EXPECT_THROW(ParseJson(text), JsonError);
}

TEST(Json, RefusesWhatFollowsTheDocument) {
    using namespace std::string_view_literals;
    for (const auto text : {"123\0"sv, "{}\0{\"junk\": 1}"sv, "\0"sv, "[1] 2"sv, "{} x"sv})
        EXPECT_THROW(ParseJson(text), JsonError) << text.size();
    EXPECT_EQ(ParseJson(" [1] \n"), nlohmann::json::array({1}));
}

TEST(Json, ErrorsDoNotQuoteTheDocument) {
    for (const char* text : {R"({"token":"777)", "[777e999]", "777 x", "\"777\xff\"", ""})
        EXPECT_THAT([&] { ParseJson(text); }, ThrowsMessage<JsonError>(Not(HasSubstr("777")))) << text;
}

}  // namespace
}  // namespace selvik

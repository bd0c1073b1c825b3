// The part of ApiClient that turns parameter values into text.

#include <charconv>
#include <fstream>

#include <fmt/format.h>

#include "api/client/api_client.h"
#include "platform/base/base64.h"
#include "platform/base/iso8601.h"

namespace selvik::api {
namespace {

constexpr std::string_view DATE_PATTERN = "yyyy-MM-dd";

struct TextForm {
    std::string operator()(std::monostate) const { return ""; }
    std::string operator()(bool flag) const { return flag ? "True" : "False"; }
    // Serves integers, doubles and strings. For an integer this exact match beats a conversion to
    // bool, while the plain overloads win for their own types.
    std::string operator()(const auto& value) const { return fmt::to_string(value); }
    std::string operator()(DateTime time) const { return FormatDateTime(time, Pattern("K")); }
    std::string operator()(DateTimeOffset time) const { return FormatDateTime(time.utc, Pattern("zzz"), time.offset); }

    std::string Pattern(const char* zone) const {
        // The default format is spelled out with seven fractional digits and the zone suffix of
        // the type at hand; another format is used as it is, and `zone` is ignored.
        return format == Configuration::ISO8601_DATETIME_FORMAT ? std::string("yyyy-MM-ddTHH:mm:ss.fffffff") + zone
                                                                : format;
    }

    std::string format = Configuration::ISO8601_DATETIME_FORMAT;
};

}  // namespace

std::string ApiClient::ParameterToString(const Parameter& obj) const {
    if (const auto* scalar = std::get_if<Scalar>(&obj))
        return std::visit(TextForm{GetConfiguration()->DateTimeFormat()}, *scalar);
    std::vector<std::string> items;
    // Items are written in the default form, so the list 1, true gives "1,True". An empty list
    // gives empty text.
    for (const Scalar& item : std::get<std::vector<Scalar>>(obj)) items.push_back(std::visit(TextForm(), item));
    return fmt::to_string(fmt::join(items, ","));
}

HttpFields ApiClient::ParameterToKeyValuePairs(std::string_view collectionFormat, const std::string& name,
                                               const Parameter& value) const {
    const auto* list = std::get_if<std::vector<Scalar>>(&value);
    // With "multi", the list 1, 2 under "id" gives the pairs id=1 and id=2; otherwise it gives the
    // single pair id="1,2". An empty list gives no pair at all with "multi", but one with an empty
    // value without it.
    if (!list || collectionFormat != "multi") return {{name, ParameterToString(value)}};
    HttpFields pairs;
    for (const Scalar& item : *list) pairs.emplace_back(name, ParameterToString(item));
    return pairs;
}

FilePart ApiClient::ParameterToFile(std::string name, std::istream& stream) {
    return {std::move(name), "no_file_name_provided", ReadAsBytes(stream)};
}

FilePart ApiClient::ParameterToFile(std::string name, const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    // A file that did not open yields no bytes and no end-of-file mark, so ReadAsBytes throws
    // instead of returning an empty part.
    return {std::move(name), file.filename(), ReadAsBytes(stream)};
}

template <class T>
T ApiClient::ConvertType(const Scalar& fromObject) {
    std::string text = std::visit(TextForm(), fromObject);
    if constexpr (std::is_same_v<T, std::string>) {
        return text;
    } else {
        if (text == "True" || text == "true") return 1;
        if (text == "False" || text == "false") return 0;
        // A bool is parsed as a double, so any nonzero number, such as 0.5, becomes true.
        std::conditional_t<std::is_same_v<T, bool>, double, T> number;
        const char* end = text.data() + text.size();
        // The number must take up the whole text: "2.5" as an integer stops at the point and
        // throws. So do empty text and a number out of range.
        if (std::from_chars(text.data(), end, number) != std::from_chars_result{end, {}})
            throw std::invalid_argument("The value cannot be converted to that type.");
        return static_cast<T>(number);
    }
}

// The template's body is in this source, so other sources can link to these four types alone.
template bool ApiClient::ConvertType(const Scalar&);
template std::int64_t ApiClient::ConvertType(const Scalar&);
template double ApiClient::ConvertType(const Scalar&);
template std::string ApiClient::ConvertType(const Scalar&);

std::string ApiClient::Base64Encode(std::string_view text) { return EncodeBase64(text); }

std::string ApiClient::ReadAsBytes(std::istream& inputStream) {
    std::string bytes;
    char block[16384];
    while (inputStream.read(block, sizeof block).gcount() > 0) bytes.append(block, inputStream.gcount());
    // The last, short block sets the fail flag too, so only the end-of-file flag tells success
    // from an error. 20000 bytes arrive as 16384, then 3616, then none.
    if (!inputStream.eof()) throw std::ios::failure("The stream cannot be read to its end.");
    return bytes;
}

std::string ApiClient::SanitizeFilename(std::string_view filename) {
    // Without a slash the search gives npos, and adding 1 makes that 0, which keeps the whole
    // name.
    return std::string(filename.substr(filename.find_last_of("/\\") + 1));
}

std::string SwaggerDateConverter::Write(DateTime date) { return FormatDateTime(date, DATE_PATTERN); }

std::optional<DateTime> SwaggerDateConverter::Read(std::string_view text) {
    // The length check turns away text with a time of day before it is parsed.
    return text.size() == DATE_PATTERN.size() ? ParseIso8601(text) : std::nullopt;
}

}  // namespace selvik::api

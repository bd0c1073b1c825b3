#include "platform/web/page.h"

// What the page process answers, which a page that has taken it over chooses.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik::web;
    try {
        CheckPage(DecodePage({reinterpret_cast<const char*>(data), size}), 400);
    } catch (const std::exception&) {
    }
    return 0;
}

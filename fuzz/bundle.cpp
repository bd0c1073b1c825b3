/*
 * Reads the input as a bundle, unpacks each file it lists and aborts if the total outgrows a fixed
 * allowance plus a multiple of the input's size.
 */
#include "platform/assets/bundle.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    try {
        Bundle bundle({reinterpret_cast<const char*>(data), size});
        bundle.FindAsset("hall");
        std::uint64_t unpacked = 0;
        for (const auto& file : bundle.Files()) unpacked += bundle.Assets().Read(file).value().size();
        if (unpacked > Bundle::UNPACKED_ALLOWANCE + Bundle::MAX_EXPANSION * size) std::abort();
    } catch (const AssetError&) {
    }
    return 0;
}

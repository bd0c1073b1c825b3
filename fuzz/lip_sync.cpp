/*
 * Deserializes the input as lip-sync data; an AssetError is a valid outcome, other exceptions end
 * the run.
 */
#include "platform/assets/data_node.h"
#include "platform/serialization/binary_util.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    try {
        BinaryUtil::Deserialize<AdxLipSyncDataList>({data, size});
    } catch (const AssetError&) {
    }
    return 0;
}

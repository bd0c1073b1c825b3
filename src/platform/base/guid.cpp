#include "platform/base/guid.h"

#include <random>

#include "platform/base/hex.h"

namespace selvik {

Guid Guid::Random() {
    Guid guid;
    std::random_device random;
    for (auto& byte : guid.bytes) byte = static_cast<std::uint8_t>(random());
    // The version and variant of RFC 4122, which a server may check.
    guid.bytes[6] = (guid.bytes[6] & 0x0F) | 0x40;
    guid.bytes[8] = (guid.bytes[8] & 0x3F) | 0x80;
    return guid;
}

std::string Guid::ToString() const {
    auto text = EncodeHex(std::string(bytes.begin(), bytes.end()));
    for (const int at : {8, 13, 18, 23}) text.insert(at, 1, '-');
    return text;
}

}  // namespace selvik

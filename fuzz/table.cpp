/*
 * Parses the input once, hands the same rows to every title and common table, then follows the
 * lookups of the avatar props and live records that exist afterwards.
 */
#include "core/master/avatar_records.h"
#include "core/master/event_records.h"
#include "core/master/tables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    const auto rows = ParseTable({reinterpret_cast<const char*>(data), size});
    for (const auto tables : {TitleTables(), CommonTables()})
        for (const auto& table : tables) table.create(rows);
    for (const auto& prop : AvatarProp::Records()) {
        prop->BoneEnum();
        prop->GetModelPath();
    }
    for (const auto& live : Live::Records())
        if (const auto scene = live->Scene()) scene->Lives();
    return 0;
}

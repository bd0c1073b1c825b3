/*
 * Maps table names to the functions that replace the records of each class. `CreateRecords`
 * searches the list it is given, so the caller's choice of list decides which classes some content
 * may replace.
 */
#include "core/master/tables.h"

#include "core/log/live_debug.h"
#include "core/master/avatar_records.h"
#include "core/master/event_records.h"
#include "core/util/string_extensions.h"

namespace selvik {

std::span<const MasterTable> TitleTables() {
    // Static, because the span that is returned only points to the array.
    static constexpr MasterTable TABLES[] = {
        {"avatar", Avatar::Create},
        {"avatar_costume", AvatarCostume::Create},
        {"avatar_point", AvatarPoint::Create},
        {"avatar_prop", AvatarProp::Create},
        {"external_sounds", ExternalSounds::Create},
        {"greeting", Greeting::Create},
        {"live", Live::Create},
        {"physic_prop", LiveShare::PhysicProp::Create},
        {"promotional_video", PromotionalVideo::Create},
        {"scene", Scene::Create},
        {"scene_prop", SceneProp::Create},
        {"seat", Seat::Create},
        {"seat_group", SeatGroup::Create},
        {"set_list", SetList::Create},
        {"talk", Talk::Create},
        {"welcome_live", WelcomeLive::Create},
    };
    return TABLES;
}

std::span<const MasterTable> CommonTables() {
    static constexpr MasterTable TABLES[] = {{"welcome_live_outgame", WelcomeLiveOutgame::Create}};
    return TABLES;
}

bool CreateRecords(std::span<const MasterTable> tables, std::string_view className, std::string_view content) {
    for (const auto& table : tables) {
        // The class name is compared, not the table's: "avatar_costume" answers to
        // "AvatarCostume".
        if (StringExtensions::SnakeToUpperCamel(table.name) != className) continue;
        // The rows point into `content`, which must last until this returns; the records copy
        // their text out of it.
        table.create(ParseTable(content));
        return true;
    }
    LiveDebug::LogError("Type not found " + std::string(className));
    return false;
}

}  // namespace selvik

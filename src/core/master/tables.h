#pragma once

#include <span>

#include "core/master/record.h"

namespace selvik {

struct MasterTable {
    /// Its class's name in snake case.
    std::string_view name;
    void (*create)(const std::vector<TableRow>& rows);
};

/// The tables that a content title can carry.
std::span<const MasterTable> TitleTables();
/// Those of the common catalog.
std::span<const MasterTable> CommonTables();

/// Replaces the records of the class of that name. When it is not among `tables`, it logs that and gives false.
bool CreateRecords(std::span<const MasterTable> tables, std::string_view className, std::string_view content);

}  // namespace selvik

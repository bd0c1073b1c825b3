#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/immortal.h"
#include "platform/math/math.h"

namespace selvik {

/// The cells of one line of a table, read from left to right. A cell that is missing reads as empty, and one that is
/// not of its type as 0.
class TableRow {
public:
    explicit TableRow(std::string_view line) : rest(line) {}

    /// A vector takes three cells and a rotation four, in the order x, y, z, w.
    template <class... Fields>
    void Read(Fields&... fields) {
        (ReadField(fields), ...);
    }

private:
    std::string_view NextCell();
    void ReadField(std::string& field);
    void ReadField(bool& field);
    void ReadField(int& field);
    void ReadField(std::optional<int>& field);
    void ReadField(std::uint8_t& field);
    void ReadField(float& field);
    void ReadField(std::vector<int>& field);
    void ReadField(Vec3& field) { Read(field.x, field.y, field.z); }
    void ReadField(Quat& field) { Read(field.x, field.y, field.z, field.w); }

    std::string_view rest;
};

/// The lines of tab-separated text that follow its two header lines. They point into `content`.
std::vector<TableRow> ParseTable(std::string_view content);

/// A record stays valid for whoever holds it, also once its table has been replaced.
template <class T>
using RecordPtr = std::shared_ptr<const T>;
template <class T>
using RecordList = std::vector<RecordPtr<T>>;

/// The base of a class of master data. `T::Read(TableRow&)` takes the columns that follow `id`. Main thread only.
template <class T>
class Record {
public:
    /// In the table's order; empty until it is loaded.
    static const RecordList<T>& Records() { return Immortal<RecordList<T>>(); }

    static void Create(const std::vector<TableRow>& rows) {
        RecordList<T> records;
        for (auto row : rows) {
            auto record = std::make_shared<T>();
            row.Read(record->id);
            record->Read(row);
            records.push_back(std::move(record));
        }
        Immortal<RecordList<T>>() = std::move(records);
    }

    /// The first with that id, or nothing.
    static RecordPtr<T> Find(int id) { return FindBy(&T::id, id); }

    int id = 0;

protected:
    static RecordPtr<T> FindBy(int T::* column, int value) {
        for (const auto& record : Records())
            if ((*record).*column == value) return record;
        return nullptr;
    }
};

/// Remembers the record that another one refers to, once it has been found. It does not own it: a parent owns its
/// children.
template <class T>
class ParentRecord {
public:
    RecordPtr<T> Get(int id) const {
        if (kept.expired()) kept = T::Find(id);
        return kept.lock();
    }

private:
    mutable std::weak_ptr<const T> kept;
};

/// Remembers the records that refer to another one, from the first time that they are asked for.
template <class T>
class ChildRecords {
public:
    const RecordList<T>& Get(int T::* column, int id) const {
        if (kept) return *kept;
        kept.emplace();
        for (const auto& record : T::Records())
            if ((*record).*column == id) kept->push_back(record);
        return *kept;
    }

private:
    mutable std::optional<RecordList<T>> kept;
};

}  // namespace selvik

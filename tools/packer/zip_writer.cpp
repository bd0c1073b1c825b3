/*
 * Builds a zip archive wholly in memory with libzip. Each file becomes a source that is added to
 * an archive backed by a growable buffer; closing the archive compresses the files and writes them
 * there, and the finished bytes are then read back into a string. Files go in by path order with a
 * fixed date.
 */
#include "packer/zip_writer.h"

#include <memory>
#include <stdexcept>

#include <zip.h>

namespace selvik::packer {
namespace {

/// 1 January 1980, the format's first day.
constexpr zip_uint16_t DOS_DATE = 1 << 5 | 1;
constexpr int COMPRESSION_LEVEL = 6;

void Expect(bool succeeded) {
    if (!succeeded) throw std::runtime_error("cannot make a zip archive");
}

// The source only borrows `bytes`, which libzip reads as late as `zip_close`, so they must stay
// alive and unchanged until then.
void Add(zip_t* zip, const std::string& path, const std::string& bytes) {
    zip_source_t* source = zip_source_buffer(zip, bytes.data(), bytes.size(), 0);
    const auto index = zip_file_add(zip, path.c_str(), source, ZIP_FL_ENC_UTF_8);
    // libzip takes over the source only when the add succeeds.
    if (index < 0) zip_source_free(source);
    Expect(index >= 0 && zip_set_file_compression(zip, index, ZIP_CM_DEFLATE, COMPRESSION_LEVEL) == 0 &&
           zip_file_set_dostime(zip, index, 0, DOS_DATE, 0) == 0);
}

}  // namespace

std::string Zip(const FileSet& files) {
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> buffer(
        zip_source_buffer_create(nullptr, 0, 0, nullptr), zip_source_free);
    std::unique_ptr<zip_t, decltype(&zip_discard)> zip(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, nullptr),
                                                       zip_discard);
    Expect(zip != nullptr);
    // Closing the archive gives up one reference to the buffer. This second one keeps it readable
    // afterwards, and `buffer` frees it.
    zip_source_keep(buffer.get());
    for (const auto& [path, bytes] : files) Add(zip.get(), path, bytes);
    Expect(zip_close(zip.get()) == 0);
    // Closing has freed it.
    static_cast<void>(zip.release());

    zip_stat_t facts;
    Expect(zip_source_stat(buffer.get(), &facts) == 0 && zip_source_open(buffer.get()) == 0);
    std::string archive(facts.size, '\0');
    Expect(zip_source_read(buffer.get(), archive.data(), archive.size()) == std::ssize(archive));
    return archive;
}

}  // namespace selvik::packer

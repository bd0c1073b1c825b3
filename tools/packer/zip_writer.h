#pragma once

#include <map>
#include <string>

namespace selvik::packer {

/// Bytes by path.
using FileSet = std::map<std::string, std::string>;

/// The same files always give the same archive, so that packing again makes nobody download again.
std::string Zip(const FileSet& files);

}  // namespace selvik::packer

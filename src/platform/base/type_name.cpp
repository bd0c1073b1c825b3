/*
 * Turns the compiler's type names into readable ones, with or without their scope.
 */
#include "platform/base/type_name.h"

#include <boost/core/demangle.hpp>

namespace selvik {

std::string FullTypeName(const std::type_info& type) { return boost::core::demangle(type.name()); }

std::string ShortTypeName(const std::type_info& type) {
    const auto name = FullTypeName(type);
    // The search starts at the first '<', so `a::B<c::D>` gives `B<c::D>` and not `D>`.
    const auto scope = name.rfind("::", name.find('<'));
    return scope == name.npos ? name : name.substr(scope + 2);
}

}  // namespace selvik

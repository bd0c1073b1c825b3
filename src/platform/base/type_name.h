#pragma once

#include <string>
#include <typeinfo>

namespace selvik {

/// "selvik::ScreenUtil::OnChangeOrientationMessage"
std::string FullTypeName(const std::type_info& type);
/// "OnChangeOrientationMessage"
std::string ShortTypeName(const std::type_info& type);

}  // namespace selvik

/*
 * Collects the crowd's shader values in one property block and hands that block to the listed
 * renderers after each change. As the block is kept, a call that sets only the time sends the
 * earlier colours and rates along with it.
 */
#include "presentation/crowd/audience_material_setter.h"

namespace selvik {
namespace {

constexpr std::size_t COLOR_COUNT = 7;

std::array<PropertyId, COLOR_COUNT> ColorIds(const char* suffix) {
    std::array<PropertyId, COLOR_COUNT> ids{};
    // Shader names count from 1: index 0 is `_Color1`, or `_Color1Rate` with the suffix.
    for (std::size_t i = 0; i < COLOR_COUNT; ++i) ids[i] = PropertyIdOf("_Color" + std::to_string(i + 1) + suffix);
    return ids;
}

const auto COLORS = ColorIds("");
const auto COLOR_RATES = ColorIds("Rate");
const PropertyId TIME = PropertyIdOf("_MotionTime");

}  // namespace

void AudienceMaterialSetter::SetTime(float time) {
    wrapper.SetFloat(TIME, time);
    Apply();
}

void AudienceMaterialSetter::SetColors(std::span<const Color> colors) {
    // Entries past the seventh are ignored, which keeps the index inside the table.
    for (std::size_t i = 0; i < std::min(colors.size(), COLOR_COUNT); ++i) wrapper.SetColor(COLORS[i], colors[i]);
    Apply();
}

void AudienceMaterialSetter::SetColorRate(std::span<const float> rates) {
    for (std::size_t i = 0; i < std::min(rates.size(), COLOR_COUNT); ++i) wrapper.SetFloat(COLOR_RATES[i], rates[i]);
    Apply();
}

void AudienceMaterialSetter::Apply() {
    for (const auto& renderer : rendrerers) MaterialPropertyUtil::SetPropertyBlock(renderer, wrapper);
}

}  // namespace selvik

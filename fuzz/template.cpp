#include "platform/scene/template.h"

#include "app/registry.h"
#include "platform/text/pieces.h"

/// The input is up to three files with "~" between them: A.yaml, which is loaded, B.yaml and Theme.yaml.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace selvik;
    [[maybe_unused]] static const bool IS_REGISTERED = (RegisterLayers(), true);
    const auto files = Split({reinterpret_cast<const char*>(data), size}, '~');
    AssetStore store([&](const std::string& file) -> std::optional<std::string> {
        constexpr std::string_view NAMES[] = {"A.yaml", "B.yaml", "Theme.yaml"};
        for (std::size_t i = 0; i < std::min(files.size(), std::size(NAMES)); ++i)
            if (file == NAMES[i]) return std::string(files[i]);
        return {};
    });
    try {
        store.Load<Template>("A");
    } catch (const AssetError&) {
    }
    return 0;
}

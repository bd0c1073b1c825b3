#include "support/canvas_from_yaml.h"

#include "platform/registry.h"
#include "platform/render/screen.h"
#include "platform/scene/template.h"
#include "support/frames.h"

namespace selvik {

SceneObject& CanvasFromYaml(const std::string& yaml) {
    if (!ComponentRegistry::Find("Canvas")) RegisterPlatform();
    const bool hasCanvas = yaml.starts_with("Canvas:") || yaml.find("\nCanvas:") != yaml.npos;
    if (!hasCanvas) Screen::Resize({500, 1000});
    AssetStore store(FilesInMemory({{"Root.yaml", hasCanvas ? yaml : "Canvas: {referenceSize: [500, 1000]}\n" + yaml}}),
                     &AssetStore::BuiltIn());
    SceneObject& root = store.Load<Template>("Root")->Instantiate();
    StepFrames();
    return root;
}

}  // namespace selvik

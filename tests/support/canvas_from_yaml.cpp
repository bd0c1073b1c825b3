/*
 * Turns YAML text into a template held in memory, and instantiates it under a canvas.
 */
#include "support/canvas_from_yaml.h"

#include "platform/registry.h"
#include "platform/render/screen.h"
#include "support/frames.h"

namespace selvik {

std::shared_ptr<Template> TemplateFromYaml(const std::string& yaml) {
    if (!ComponentRegistry::Find("Canvas")) RegisterPlatform();
    return AssetStore(FilesInMemory({{"Root.yaml", yaml}}), &AssetStore::BuiltIn()).Load<Template>("Root");
}

SceneObject& CanvasFromYaml(const std::string& yaml) {
    // The key counts only at the start of a line, so an indented Canvas of a child is not taken
    // for the root's.
    const bool hasCanvas = yaml.starts_with("Canvas:") || yaml.find("\nCanvas:") != yaml.npos;
    if (!hasCanvas) Screen::Resize({500, 1000});
    SceneObject& root =
        TemplateFromYaml(hasCanvas ? yaml : "Canvas: {referenceSize: [500, 1000]}\n" + yaml)->Instantiate();
    StepFrames();
    return root;
}

}  // namespace selvik

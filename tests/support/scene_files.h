#pragma once

#include "platform/registry.h"
#include "platform/scene/template.h"
#include "support/frames.h"

namespace selvik {

/// Assets that are written out in a test, over the built-in ones.
class SceneFiles : public AssetStore {
public:
    explicit SceneFiles(std::map<std::string, std::string> files)
        : AssetStore(FilesInMemory(std::move(files)), &BuiltIn()) {
        if (!ComponentRegistry::Find("Animator")) RegisterPlatform();
        StepFrames();
    }

    SceneObject& Spawn(const std::string& path) { return Load<Template>(path)->Instantiate(); }
};

}  // namespace selvik

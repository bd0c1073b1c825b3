#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// A venue may carry it, so it has to load; the client does not read it.
class SceneTemplateLoader final : public Component {
public:
    struct TemplateNode {
        std::string assetPath;
        bool isOperator = false;
        bool isMobile = false;

        SELVIK_DATA(TemplateNode, assetPath, isOperator, isMobile)
    };

    std::vector<TemplateNode> templateNodes;

    SELVIK_FIELDS(SceneTemplateLoader, Component, templateNodes)
};

}  // namespace selvik

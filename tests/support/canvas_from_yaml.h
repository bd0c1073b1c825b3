#pragma once

#include "platform/scene/template.h"

namespace selvik {

/// It may use the theme and the built-in templates.
std::shared_ptr<Template> TemplateFromYaml(const std::string& yaml);

/// Makes a copy of a template that is given as text, and steps a frame. Unless the text says otherwise, its root is an
/// overlay of 500 by 1000 units on a screen of as many pixels.
SceneObject& CanvasFromYaml(const std::string& yaml);

}  // namespace selvik

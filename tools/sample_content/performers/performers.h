#pragma once

#include "sample_content/output.h"

namespace sample_content {

/// The models, clips and spare textures of Akari and Luna, for both titles. docs/content.md lists what they have.
void WritePerformers(const Output& output);

}  // namespace sample_content

// A label definition file: one project-parameters record alone, with no chunk
// container (project-params-format.md), as the picker and the select-project dialog
// read it back from the label folders.
#pragma once

#include <string>

class RProjectParams;

// Writes `params` over `path` (UTF-8) whole or not at all: a failed write leaves an
// older file as it was. Throws the framework's code of the failure.
void WriteLabelDefinitionFile(const RProjectParams& params, const std::string& path);

// The user's label folder, made when it is missing: where new label files go.
std::string UserLabelFolder();

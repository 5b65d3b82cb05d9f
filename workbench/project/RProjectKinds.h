// Makes the project of the kind a project category asks for; the caller owns it.
// `loading` is true for a project read from a file.
#pragma once

#include <cstdint>

#include "RProject.h"

RProject* CreateProjectOfKind(RProjectDocument* document, const RProjectParams& params, bool loading);

// A kind built outside the project model: projects of `category` are made by `factory`
// from then on (null gives the category back to the model).
using YProjectFactory = RProject* (*)(RProjectDocument* document, const RProjectParams& params, bool loading);
void RegisterProjectKind(int32_t category, YProjectFactory factory);

// Makes the project of the kind a project category asks for; the caller owns it.
// `loading` is true for a project read from a file.
#pragma once

#include "RProject.h"

RProject* CreateProjectOfKind(RProjectDocument* document, const RProjectParams& params, bool loading);

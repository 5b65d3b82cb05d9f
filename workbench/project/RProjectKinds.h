// Makes the project of the kind a project category asks for; the caller owns it.
#pragma once

#include "RProject.h"

RProject* CreateProjectOfKind(RProjectDocument* document, const RProjectParams& params);

// The generic containers every module compiles in.
#pragma once

#include "RArray.h"
#include "RList.h"

// Readers of the shape path resources: "WARP" (up to three paths with operator lists)
// and "ARCS" (follow-path point lists). Their stored form and the order in which stored
// paths fill the output pairs are in path-resources.md.
#pragma once

#include <cstdint>

#include "EPathOperator.h"
#include "RArray.h"
#include "RPoint.h"

// Loads "WARP" `id` through the resource manager. The stored paths that the resource
// holds fill the output pairs in ascending path number; any output may be null. False
// when the resource is missing or damaged; the outputs are then emptied.
bool LoadWarpPathData(uint32_t id, RArray<RPoint<int32_t>>* points1, RArray<EPathOperator>* operators1,
                      RArray<RPoint<int32_t>>* points2 = nullptr, RArray<EPathOperator>* operators2 = nullptr,
                      RArray<RPoint<int32_t>>* points3 = nullptr, RArray<EPathOperator>* operators3 = nullptr,
                      uint16_t* firstValue = nullptr, uint16_t* secondValue = nullptr);
// The same for the named shapes ("PATH_SHAPE_CONVEX" ...), which carry no leading values.
bool LoadWarpPathData(const char* name, RArray<RPoint<int32_t>>* points1, RArray<EPathOperator>* operators1,
                      RArray<RPoint<int32_t>>* points2 = nullptr, RArray<EPathOperator>* operators2 = nullptr,
                      RArray<RPoint<int32_t>>* points3 = nullptr, RArray<EPathOperator>* operators3 = nullptr);

// Loads "ARCS" `id` into `points` (emptied first). False when missing or damaged.
bool LoadFollowPathData(uint32_t id, RArray<RPoint<int32_t>>& points);

namespace framework {

// The parsers behind the loaders, over resource bytes.
bool ParseWarpPathData(const uint8_t* data, uint32_t size, bool withLeadingValues, RArray<RPoint<int32_t>>* points[3],
                       RArray<EPathOperator>* operators[3], uint16_t* firstValue, uint16_t* secondValue);
bool ParseFollowPathData(const uint8_t* data, uint32_t size, RArray<RPoint<int32_t>>& points);

}  // namespace framework

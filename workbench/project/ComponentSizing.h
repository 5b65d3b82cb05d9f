// The default, minimum and largest size of a component inserted into a project, from
// one table row per kind of component, scaled to the current panel.
#pragma once

#include <cstdint>

#include "RMBCString.h"
#include "RPoint.h"

class RProject;
class RView;

// The table row of a component type; row 28 for a type the table does not name.
int32_t GetComponentSizingRow(const RMBCString& componentType);

float GetComponentAspectRatio(int32_t row);
float GetComponentDefaultWidthFraction(int32_t row);
float GetComponentMinWidthFraction(int32_t row);
int32_t GetComponentMaxSize(int32_t row);
float GetComponentDefaultHeightFraction(int32_t row);
float GetComponentMinHeightFraction(int32_t row);
int32_t GetComponentLargeMaxSize(int32_t row);

// The sizes for a panel of `panelSize` local units.
RRealSize ComputeMinObjectSize(const RMBCString& componentType, const RRealSize& panelSize, bool keepAspect);
RRealSize ComputeDefaultObjectSize(const RMBCString& componentType, const RRealSize& panelSize);
RRealSize ComputeMaxObjectSize(const RMBCString& componentType, bool bannerProject);

// The same for a project: the current panel's scaled size, or the active view's size
// when the project has no current panel (a null view then gives a zero size).
RRealSize GetMinObjectSize(const RProject& project, const RView* activeView, const RMBCString& componentType,
                           bool keepAspect);
RRealSize GetDefaultObjectSize(const RProject& project, const RView* activeView, const RMBCString& componentType);
RRealSize GetMaxObjectSize(const RProject& project, const RMBCString& componentType);

// Zoom arithmetic of the main window: step n of the zoom slider scales every
// font by 1.2 to the power n.
#pragma once

#include <cmath>

namespace tvlzoom {

constexpr int kMinStep = 0;
constexpr int kMaxStep = 5;

// The factor of step n, computed in double precision and kept as a float.
inline float FactorOfStep(int n)
{
    return static_cast<float>(std::pow(1.2, static_cast<double>(n)));
}

// The point size a window takes at a zoom factor: the base size times the
// factor in float arithmetic, truncated towards zero.
inline int ZoomedPointSize(int basePointSize, float factor)
{
    return static_cast<int>(static_cast<float>(basePointSize) * factor);
}

} // namespace tvlzoom

// Splits a simple polygon (concave, or convex with many vertices) into convex
// pieces of at most `maxVertices` vertices: ear-clipping, then merging
// neighbouring pieces while they stay convex. Pieces are counter-clockwise.
#pragma once
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using Polygon2D = std::vector<Vector2>;

std::vector<Polygon2D> SplitConvex(const Polygon2D& polygon, int maxVertices = 8);
// Twice the signed area (positive: counter-clockwise).
float SignedArea2(const Polygon2D& p);
bool IsConvex(const Polygon2D& p);
// Even-odd point test (edges count as inside for convex pieces within tolerance).
bool PointInConvex(const Polygon2D& ccw, Vector2 p, float tolerance = 1e-5f);

}  // namespace engine

#pragma once
// Builds the equation texts that Line reads, for an animal's path and the edges of the sector
// it must stay in. Every number is written with exactly six decimals ("-2.000000"), so the
// texts in log lines show the values the lines were built from.

#include <string>

#include "engine/math/vector.h"

namespace hunt::equation_text {

// "%.6f".
std::string Number(float value);

// The path from `from` to `to` as a segment open at both ends:
// y=Kx+C(lo,hi) over x, or x=from.x(lo,hi) over y when both points share their x.
std::string PathSegment(engine::Vector2 from, engine::Vector2 to);

// The ray from `origin` along the compass bearing `bearing` (degrees in [0, 360), see bearing.h):
// x=px(py,*) due north, x=px(-*,py) due south, otherwise y=Kx+C with K = tan(90 - bearing),
// over (px,*) for eastward bearings and (-*,px) for westward ones.
std::string BoundaryRay(engine::Vector2 origin, float bearing);

}  // namespace hunt::equation_text

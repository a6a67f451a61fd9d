#pragma once
// mathlib: points, angles and distances. Returned angles are in degrees,
// angles given to the rotations in radians.
#include "engine/display.hpp"

namespace mathlib {

using Point = engine::Point;

inline Point p(double x, double y) { return {x, y}; }
Point pAdd(const Point& a, const Point& b);
Point pSub(const Point& a, const Point& b);
// Degrees from atan2(y, x): -180 to 180.
double pGetBaseAngle(const Point& v);
// The angle of a - b (b the origin when absent).
double pGetAngle(const Point& a, const Point& b = {0, 0});
double pGetBaseDistance(const Point& v);
// The distance from b (the origin when absent) to a.
double pGetDistance(const Point& a, const Point& b = {0, 0});
// {cos angle, sin angle} of an angle in radians.
Point pForAngle(double angle);
// v turned by the angle in radians.
Point pBaseRotate(const Point& v, double angle);
// The point turned about the centre by the angle in radians.
Point pRotate(const Point& point, const Point& centre, double angle);

}  // namespace mathlib

/*
 * Does plane geometry on points by composing small steps: the two-point angle and distance
 * functions subtract first and then measure the resulting vector, and pRotate wraps pBaseRotate.
 */
#include "client/util/mathlib.hpp"

#include <cmath>
#include <numbers>

namespace mathlib {

Point pAdd(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y}; }
Point pSub(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y}; }
// The zero vector gives 0, and (0, 1) gives 90.
double pGetBaseAngle(const Point& v) { return std::atan2(v.y, v.x) * 180 / std::numbers::pi; }
double pGetAngle(const Point& a, const Point& b) { return pGetBaseAngle(pSub(a, b)); }
double pGetBaseDistance(const Point& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
double pGetDistance(const Point& a, const Point& b) { return pGetBaseDistance(pSub(a, b)); }
Point pForAngle(double angle) { return {std::cos(angle), std::sin(angle)}; }
Point pBaseRotate(const Point& v, double angle) {
    double c = std::cos(angle), s = std::sin(angle);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
Point pRotate(const Point& point, const Point& centre, double angle) {
    // Moves the centre to the origin, turns, and moves back: (2, 1) about (1, 1) by pi/2 becomes
    // (1, 0), then (0, 1), then (1, 2), up to rounding.
    return pAdd(centre, pBaseRotate(pSub(point, centre), angle));
}

}  // namespace mathlib

/*
 * Implements the interpolation, rotation, rounding and affine matrix arithmetic behind the
 * engine's value types. Rotations are built from half angles and are expected to be of unit length
 * when they turn a vector. TRS turns such a rotation into matrix columns, and products of both
 * quaternions and matrices apply the right-hand operand first. Degenerate input such as a
 * zero-length quaternion or a near-zero determinant gives identity instead of a division by almost
 * nothing.
 */
#include "engine/core/math.h"

#include <limits>

namespace engine {

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  t = Mathf::Clamp01(t);
  return a + (b - a) * t;
}

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
  Vector3 d = target - current;
  float dist = d.magnitude();
  // The zero test matters when `maxDelta` is negative: the first test then fails even at distance
  // 0, and the division below would give NaN.
  if (dist <= maxDelta || dist == 0.0f) return target;
  return current + d / dist * maxDelta;
}

Quaternion Quaternion::EulerZ(float degrees) {
  // A quaternion stores half the turn: 90 degrees gives z and w of about 0.707 each.
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  return {0, 0, std::sin(half), std::cos(half)};
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  Vector3 n = axis.normalized();
  float half = degrees * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quaternion Quaternion::normalized() const {
  float m = std::sqrt(x * x + y * y + z * z + w * w);
  if (m < 1e-12f) return identity();
  return {x / m, y / m, z / m, w / m};
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  float cosTheta = Dot(a, b);
  // q and -q are the same rotation, so flipping the sign of one end changes the path but not where
  // it ends.
  if (cosTheta < 0) {  // take the shorter arc
    b = {-b.x, -b.y, -b.z, -b.w};
    cosTheta = -cosTheta;
  }
  // Past this point sin(theta) nears 0 and the weights below would divide by it.
  if (cosTheta > 0.9995f) {  // nearly equal: a normalised lerp is exact enough and stable
    Quaternion q{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                 a.w + (b.w - a.w) * t};
    return q.normalized();
  }
  float theta = std::acos(cosTheta);
  float sinTheta = std::sin(theta);
  // The weights follow the arc: at t = 0.5 and theta = 60 degrees both are 0.5 / 0.866, about
  // 0.577.
  float wa = std::sin((1 - t) * theta) / sinTheta;
  float wb = std::sin(t * theta) / sinTheta;
  return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                    a.w * wa + b.w * wb}
      .normalized();
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value makes q and -q count as equal; the cap is needed because rounding can push
  // the dot product just above 1, where acos gives NaN.
  float d = std::min(std::fabs(Dot(a.normalized(), b.normalized())), 1.0f);
  return 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

float Quaternion::eulerZ() const {
  float siny = 2.0f * (w * z + x * y);
  float cosy = 1.0f - 2.0f * (y * y + z * z);
  float deg = std::atan2(siny, cosy) * Mathf::Rad2Deg;
  // atan2 covers -180 to 180, so -90 becomes 270. A tiny negative angle such as -1e-6 rounds to
  // exactly 360 in this addition, which the next line brings back to 0.
  if (deg < 0) deg += 360.0f;
  if (deg >= 360.0f) deg -= 360.0f;
  return deg;
}

Quaternion Quaternion::operator*(Quaternion o) const {
  return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
          w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = v + 2w(q x v) + 2 q x (q x v)
  Vector3 q{x, y, z};
  Vector3 t = Vector3::Cross(q, v) * 2.0f;
  return v + t * w + Vector3::Cross(q, t);
}

Color Color::Lerp(Color a, Color b, float t) {
  t = Mathf::Clamp01(t);
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

namespace Mathf {
float RoundHalfToEven(float v) {
  return std::nearbyint(v);
}  // default rounding mode is to-even
int RoundToInt(float v) {
  // Converting a float outside int's range is undefined; saturate instead (NaN gives 0).
  float r = RoundHalfToEven(v);
  if (std::isnan(r)) return 0;
  // 2147483648 is 2^31, one past the largest int, and is exact as a float. The lower test is
  // strict because -2^31 itself fits.
  if (r >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (r < -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(r);
}
bool Approximately(float a, float b) {
  // The tolerance is relative for large values, about 0.001 at 1000, with a fixed floor near
  // 9.5e-7 so that values close to 0 can still match.
  return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)),
                                     std::numeric_limits<float>::epsilon() * 8.0f);
}
}  // namespace Mathf

}  // namespace engine

namespace engine {

Matrix4x4 Matrix4x4::TRS(Vector3 t, Quaternion r, Vector3 s) {
  Matrix4x4 out;
  // Each column is where a scaled unit axis lands after the rotation, so scale applies first, then
  // rotation, then translation.
  Vector3 cx = r * Vector3{s.x, 0, 0};
  Vector3 cy = r * Vector3{0, s.y, 0};
  Vector3 cz = r * Vector3{0, 0, s.z};
  out.m[0][0] = cx.x, out.m[1][0] = cx.y, out.m[2][0] = cx.z;
  out.m[0][1] = cy.x, out.m[1][1] = cy.y, out.m[2][1] = cy.z;
  out.m[0][2] = cz.x, out.m[1][2] = cz.y, out.m[2][2] = cz.z;
  out.m[0][3] = t.x, out.m[1][3] = t.y, out.m[2][3] = t.z;
  return out;
}

Matrix4x4 Matrix4x4::operator*(const Matrix4x4& o) const {
  Matrix4x4 out;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      float v = m[r][0] * o.m[0][c] + m[r][1] * o.m[1][c] + m[r][2] * o.m[2][c];
      // The implicit last row of `o` is (0, 0, 0, 1), so this matrix's translation enters only the
      // last column.
      if (c == 3) v += m[r][3];
      out.m[r][c] = v;
    }
  }
  return out;
}

Matrix4x4 Matrix4x4::inverse() const {
  const auto& a = m;
  float det = a[0][0] * (a[1][1] * a[2][2] - a[1][2] * a[2][1]) -
              a[0][1] * (a[1][0] * a[2][2] - a[1][2] * a[2][0]) +
              a[0][2] * (a[1][0] * a[2][1] - a[1][1] * a[2][0]);
  // The determinant shrinks with the cube of a uniform scale: a scale of 1e-7 gives 1e-21 and so
  // already counts as singular.
  if (std::fabs(det) < 1e-20f) return identity();
  float inv = 1.0f / det;
  Matrix4x4 out;
  out.m[0][0] = (a[1][1] * a[2][2] - a[1][2] * a[2][1]) * inv;
  out.m[0][1] = (a[0][2] * a[2][1] - a[0][1] * a[2][2]) * inv;
  out.m[0][2] = (a[0][1] * a[1][2] - a[0][2] * a[1][1]) * inv;
  out.m[1][0] = (a[1][2] * a[2][0] - a[1][0] * a[2][2]) * inv;
  out.m[1][1] = (a[0][0] * a[2][2] - a[0][2] * a[2][0]) * inv;
  out.m[1][2] = (a[0][2] * a[1][0] - a[0][0] * a[1][2]) * inv;
  out.m[2][0] = (a[1][0] * a[2][1] - a[1][1] * a[2][0]) * inv;
  out.m[2][1] = (a[0][1] * a[2][0] - a[0][0] * a[2][1]) * inv;
  out.m[2][2] = (a[0][0] * a[1][1] - a[0][1] * a[1][0]) * inv;
  Vector3 t = translation();
  // Undoing p' = A p + t gives p = inv(A) p' - inv(A) t, so the 3x3 part of `out` must be filled
  // in before this.
  Vector3 it = out.MultiplyVector(t);
  out.m[0][3] = -it.x, out.m[1][3] = -it.y, out.m[2][3] = -it.z;
  return out;
}

}  // namespace engine

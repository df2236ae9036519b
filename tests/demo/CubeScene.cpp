// The fixed-function pipeline by hand: model-view and projection matrices as glTranslatef,
// glRotatef and gluPerspective build them, the viewport transform, and per-vertex lighting
// with the ambient and diffuse terms (the material has no specular part).
#include "CubeScene.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace demotest {
namespace {

// Computes where the demo's cube, light and segment land in the picture and what colour each cube
// corner has. ViewCube takes each corner from cube to eye coordinates, where Lit colours it, and
// Camera projects it to a picture point; the winding of the projected corners then decides whether
// a face is visible, and the hull of all corners gives the outline. ProjectWorldPoint takes the
// same path without the cube's turn. The camera's 15 degree pitch sits in the projection matrix,
// so eye coordinates, and the lighting done in them, do not include it.
struct Vec3 {
  double x, y, z;
};

Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
double Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// The vector must not be zero, as its length is the divisor.
Vec3 Normalized(Vec3 v) {
  const double length = std::sqrt(Dot(v, v));
  return {v.x / length, v.y / length, v.z / length};
}

// Stored as m[row][column] and applied to column vectors, so in a * b the right-hand matrix acts
// first.
struct Mat4 {
  // Must start at zero: the product adds into it, and Perspective sets only the entries that are
  // not zero.
  std::array<std::array<double, 4>, 4> m{};

  static Mat4 Identity() {
    Mat4 r;
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1;
    return r;
  }
  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j)
        for (int k = 0; k < 4; ++k) r.m[i][j] += a.m[i][k] * b.m[k][j];
    return r;
  }
  // Points take w = 1; directions take w = 0, which cancels the translation column.
  [[nodiscard]] std::array<double, 4> Apply(Vec3 v, double w = 1) const {
    std::array<double, 4> r{};
    for (int i = 0; i < 4; ++i) r[i] = m[i][0] * v.x + m[i][1] * v.y + m[i][2] * v.z + m[i][3] * w;
    return r;
  }
};

Mat4 Translation(double x, double y, double z) {
  Mat4 r = Mat4::Identity();
  r.m[0][3] = x;
  r.m[1][3] = y;
  r.m[2][3] = z;
  return r;
}

// glRotatef about a unit axis.
Mat4 Rotation(double degrees, Vec3 a) {
  const double radians = degrees * std::numbers::pi / 180;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  Mat4 r = Mat4::Identity();
  // A turn of 90 degrees about y takes (0, 0, 1) to (1, 0, 0).
  r.m[0] = {a.x * a.x * (1 - c) + c, a.x * a.y * (1 - c) - a.z * s, a.x * a.z * (1 - c) + a.y * s, 0};
  r.m[1] = {a.y * a.x * (1 - c) + a.z * s, a.y * a.y * (1 - c) + c, a.y * a.z * (1 - c) - a.x * s, 0};
  r.m[2] = {a.x * a.z * (1 - c) - a.y * s, a.y * a.z * (1 - c) + a.x * s, a.z * a.z * (1 - c) + c, 0};
  return r;
}

Mat4 Perspective(double fovy, double aspect, double near, double far) {
  // Dividing by 360 halves the angle and converts it to radians at once: 55 degrees gives 1 /
  // tan(27.5 degrees), about 1.92.
  const double f = 1 / std::tan(fovy * std::numbers::pi / 360);
  Mat4 r;
  r.m[0][0] = f / aspect;
  r.m[1][1] = f;
  r.m[2][2] = (far + near) / (near - far);
  r.m[2][3] = 2 * far * near / (near - far);
  // Makes clip w equal to -z, the depth in front of the eye, by which Project divides.
  r.m[3][2] = -1;
  return r;
}

// The vertices run counter-clockwise seen from outside the cube; the visibility test in ViewCube
// depends on that order.
struct Face {
  Vec3 normal;
  std::array<Vec3, 4> vertices;
};

// Visible faces keep this order in CubeView, so it also fixes their indices there.
constexpr std::array<Face, 6> kCube = {{
    {{0, 0, 1}, {{{10, 10, 10}, {-10, 10, 10}, {-10, -10, 10}, {10, -10, 10}}}},
    {{0, 0, -1}, {{{10, 10, -10}, {10, -10, -10}, {-10, -10, -10}, {-10, 10, -10}}}},
    {{-1, 0, 0}, {{{-10, 10, 10}, {-10, 10, -10}, {-10, -10, -10}, {-10, -10, 10}}}},
    {{1, 0, 0}, {{{10, 10, 10}, {10, -10, 10}, {10, -10, -10}, {10, 10, -10}}}},
    {{0, 1, 0}, {{{-10, 10, -10}, {-10, 10, 10}, {10, 10, 10}, {10, 10, -10}}}},
    {{0, -1, 0}, {{{-10, -10, -10}, {10, -10, -10}, {10, -10, 10}, {-10, -10, 10}}}},
}};

const Vec3 kLightWorld{30, 30, 0};
const Mat4 kViewing = Translation(0, -20, -60);  // minus the camera position

class Camera {
 public:
  // The pitch stands to the right of the perspective and so acts first. The height must not be
  // zero.
  Camera(int width, int height)
      : width_(width),
        height_(height),
        projection_(Perspective(55, static_cast<float>(static_cast<double>(width) / height), 0.1F, 100) *
                    Rotation(15, {1, 0, 0})) {}

  // The picture point of a point in eye coordinates.
  [[nodiscard]] PicturePoint Project(Vec3 eye) const {
    // Nothing is clipped here, so the point must lie in front of the camera, where clip w is
    // positive.
    const auto clip = projection_.Apply(eye);
    const double xNdc = clip[0] / clip[3];
    const double yNdc = clip[1] / clip[3];
    // Picture y runs downwards: yNdc 1 maps to 0 and -1 to the full height.
    return {(xNdc + 1) / 2 * width_, height_ - (yNdc + 1) / 2 * height_};
  }

 private:
  int width_;
  int height_;
  Mat4 projection_;
};

Vec3 Xyz(const std::array<double, 4>& v) { return {v[0], v[1], v[2]}; }

// Emission 0, global ambient 0.5 and light 0's ambient 0.5 on the material colour, plus
// light 0's diffuse 0.8; each channel clamped to 1.
Colour Lit(Vec3 eyeVertex, Vec3 eyeNormal, Vec3 eyeLight) {
  constexpr double kMaterial[3] = {0.9F, 0.6F, 0.0F};
  // A face turned away from the light gets no diffuse light rather than a negative amount.
  const double diffuse = std::max(Dot(eyeNormal, Normalized(eyeLight - eyeVertex)), 0.0);
  // With diffuse 0.5 the factor is 1.4: red 0.9 becomes 1.26 and is clamped to 255, while green
  // 0.6 becomes 0.84, or about 214.
  const auto channel = [diffuse](double material) { return 255 * std::min(material * (1 + 0.8F * diffuse), 1.0); };
  return {channel(kMaterial[0]), channel(kMaterial[1]), channel(kMaterial[2])};
}

// Twice the signed area, positive for counter-clockwise corners as OpenGL sees them (y up).
double WindingArea(const std::array<PicturePoint, 4>& p) {
  double area = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    const PicturePoint& a = p[i];
    const PicturePoint& b = p[(i + 1) % p.size()];
    // The minus signs turn picture y upwards. Corners (0, 10), (10, 10), (10, 0), (0, 0) give 200,
    // twice the square's area.
    area += a.x * -b.y - b.x * -a.y;
  }
  return area;
}

// The sign tells which way the path o, a, b turns; zero means the three points are in line.
double Cross(PicturePoint o, PicturePoint a, PicturePoint b) {
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain.
std::vector<PicturePoint> ConvexHull(std::vector<PicturePoint> points) {
  // The chain needs its points ordered by x, then y; this also puts equal points side by side.
  std::sort(points.begin(), points.end(),
            [](PicturePoint a, PicturePoint b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  std::vector<PicturePoint> hull(2 * points.size());
  std::size_t k = 0;
  for (const PicturePoint& p : points) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0) --k;
    hull[k++] = p;
  }
  // Returns from right to left for the other half. The bound `lower` keeps the first half from
  // being popped.
  for (std::size_t i = points.size() - 1, lower = k + 1; i > 0; --i) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], points[i - 1]) <= 0) --k;
    hull[k++] = points[i - 1];
  }
  // The second pass ends on the starting point again, so that repeat is dropped.
  hull.resize(k - 1);
  return hull;
}

}  // namespace

CubeView ViewCube(double cubeAngle, int width, int height) {
  const Camera camera(width, height);
  const Mat4 turn = Rotation(static_cast<float>(cubeAngle), {0, 1, 0});
  const Mat4 modelView = kViewing * turn;
  // The light passes through kViewing only, so it stays put while the cube turns: (30, 10, -60) in
  // eye coordinates.
  const Vec3 eyeLight = Xyz(kViewing.Apply(kLightWorld));

  CubeView view;
  std::vector<PicturePoint> corners;
  for (const Face& face : kCube) {
    VisibleFace seen;
    const Vec3 eyeNormal = Xyz(turn.Apply(face.normal, 0));
    for (std::size_t i = 0; i < face.vertices.size(); ++i) {
      const Vec3 eyeVertex = Xyz(modelView.Apply(face.vertices[i]));
      seen.corners[i] = camera.Project(eyeVertex);
      seen.cornerColours[i] = Lit(eyeVertex, eyeNormal, eyeLight);
      // Corners of hidden faces go in too. Each cube corner arrives three times, 24 points in all,
      // and the hull discards the repeats.
      corners.push_back(seen.corners[i]);
    }
    // Faces seen from behind come out negative and edge-on ones zero; both are left out.
    if (WindingArea(seen.corners) > 0) view.faces.push_back(seen);
  }
  view.outline = ConvexHull(corners);
  // The segment starts at the world origin, the cube's centre, so its first part lies inside the
  // cube.
  view.segmentStart = camera.Project(Xyz(kViewing.Apply({0, 0, 0})));
  view.segmentEnd = camera.Project(eyeLight);
  return view;
}

PicturePoint ProjectWorldPoint(double x, double y, double z, int width, int height) {
  return Camera(width, height).Project(Xyz(kViewing.Apply({x, y, z})));
}

}  // namespace demotest

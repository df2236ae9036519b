// The property objects: construction values, the setter rule, copies between classes, the
// fog's colour, ColorToGL, and how the objects are written to and read from a description.
#include "OGLClass.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "SceneFixtures.h"
#include "platform/Description.h"

namespace components_test {
namespace {

using ogl::TOGLColor;
using ogl::TOGLCoordinates;
using ogl::TOGLFog;
using ogl::TOGLPosition;
using ogl::TOGLProperty;
using ogl::TOGLRotation;
using ogl::TOGLVector;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gives every property class a factory with one common signature, so that &Make<T> can be stored
// in the tables below as a plain function pointer.
template <class T>
std::unique_ptr<TOGLProperty> Make() {
  return std::make_unique<T>();
}

TEST(PropertyConstruction, HoldsTheConstructionValues) {
  const TOGLVector vector;
  EXPECT_EQ(Fields(vector), Fields(TOGLPosition()));
  EXPECT_EQ(vector.X(), 0.0F);
  EXPECT_EQ(vector.Y(), 0.0F);
  EXPECT_EQ(vector.Z(), 0.0F);

  EXPECT_EQ(TOGLColor().Color(), plat::clBlack);

  const TOGLCoordinates coordinates;
  EXPECT_FALSE(coordinates.Visible());
  EXPECT_EQ(coordinates.Length(), 1.0F);
  EXPECT_EQ(coordinates.ColorX(), plat::clRed);
  EXPECT_EQ(coordinates.ColorY(), plat::clGreen);
  EXPECT_EQ(coordinates.ColorZ(), plat::clBlue);

  const TOGLFog fog;
  EXPECT_FALSE(fog.Enabled());
  EXPECT_EQ(fog.Mode(), ogl::fmExp);
  EXPECT_EQ(fog.Density(), 1.0F);
  EXPECT_EQ(fog.StartDepth(), 0.0F);
  EXPECT_EQ(fog.EndDepth(), 1.0F);
  EXPECT_EQ(fog.Color()->Color(), plat::clWhite);
  EXPECT_EQ(fog.Quality(), ogl::quDontCare);

  EXPECT_FALSE(fog.OnChange().Assigned());
  // Nobody listens to the fog's own colour, not even the fog. The camera differs: it sets itself
  // as the target of its position and rotation.
  EXPECT_FALSE(fog.Color()->OnChange().Assigned());
}

// --- Setting a whole vector ----------------------------------------------------------------

struct VectorSet {
  std::string_view name;
  float x, y, z;  // given to Set on a vector at (1, 2, 3)
  float wantX, wantY, wantZ;
  // Either 0 or 1: the three coordinates of one Set share a single report.
  std::size_t reports;
};

// gtest looks for this function when it prints a parameter. The case name is easier to read in a
// failure than the bytes of the struct.
void PrintTo(const VectorSet& c, std::ostream* os) { *os << c.name; }

class VectorSetTest : public ::testing::TestWithParam<VectorSet> {};

TEST_P(VectorSetTest, StoresWhatDiffersWithOneReportAtMost) {
  const VectorSet& c = GetParam();
  TOGLPosition vector;
  // Done before the recorder is attached, so the report of this preparation is not counted.
  vector.Set(1.0F, 2.0F, 3.0F);
  ChangeRecorder recorder;
  vector.SetOnChange(recorder.Event());
  vector.Set(c.x, c.y, c.z);
  EXPECT_EQ(vector.X(), c.wantX);
  EXPECT_EQ(vector.Y(), c.wantY);
  EXPECT_EQ(vector.Z(), c.wantZ);
  // This constructor makes a list of c.reports copies of the sender, so 0 gives an empty list and
  // 1 gives a list holding only the vector.
  EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>(c.reports, &vector));
}

// NaN is judged for each coordinate by itself. In NaNKeepsItsCoordinate, x stays 1, y goes from 2
// to 5 and z is already 3, which makes one report for the one stored change. With three NaNs
// nothing is stored, so nothing is reported.
INSTANTIATE_TEST_SUITE_P(Vectors, VectorSetTest,
                         ::testing::Values(VectorSet{"AllNew", 0, 20, 60, 0, 20, 60, 1},
                                           VectorSet{"OneNew", 1, 2, -3, 1, 2, -3, 1},
                                           VectorSet{"AllEqual", 1, 2, 3, 1, 2, 3, 0},
                                           VectorSet{"NaNKeepsItsCoordinate", kNaN, 5, 3, 1, 5, 3, 1},
                                           VectorSet{"OnlyNaN", kNaN, kNaN, kNaN, 1, 2, 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Single-precision setters ---------------------------------------------------------------

struct SingleSetter {
  std::string_view name;
  // Makes the object that the getter and setter below will cast to its concrete class, so all
  // three must come from the same T.
  std::unique_ptr<TOGLProperty> (*make)();
  float (*get)(const TOGLProperty&);
  void (*set)(TOGLProperty&, float);
};

// Builds a table row from two member pointers given as template arguments. That leaves the lambdas
// without captures, and only such lambdas convert to the plain function pointers of the struct.
// The static_casts are unchecked and hold because make creates exactly a T.
template <class T, auto Get, auto Set>
SingleSetter Single(std::string_view name) {
  return {name, &Make<T>, [](const TOGLProperty& o) { return (static_cast<const T&>(o).*Get)(); },
          [](TOGLProperty& o, float v) { (static_cast<T&>(o).*Set)(v); }};
}

void PrintTo(const SingleSetter& s, std::ostream* os) { *os << s.name; }

class SingleSetterTest : public ::testing::TestWithParam<SingleSetter> {
 protected:
  // Creates a new object for each test. The listener is attached after construction, so the tests
  // start with an empty record.
  SingleSetterTest() : object(GetParam().make()) { object->SetOnChange(recorder.Event()); }
  [[nodiscard]] float Get() const { return GetParam().get(*object); }
  void Set(float value) { GetParam().set(*object, value); }

  ChangeRecorder recorder;
  // Declared after the recorder, so it is destroyed first and its event does not outlive the
  // recorder.
  std::unique_ptr<TOGLProperty> object;
};

TEST_P(SingleSetterTest, StoresAnyNewValueAndReportsItOnce) {
  Set(-2.5F);  // no range test: a negative value is stored like any other
  EXPECT_EQ(Get(), -2.5F);
  EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>{object.get()});
}

TEST_P(SingleSetterTest, EqualValueReportsNothing) {
  // The starting value is 0 for some rows and 1 for others, so reading it back is the simple way
  // to offer an equal value to all of them.
  Set(Get());
  EXPECT_TRUE(recorder.senders.empty());
}

TEST_P(SingleSetterTest, NaNIsNeitherStoredNorReported) {
  const float before = Get();
  // NaN differs from every number, itself included, so a plain "if different, store" test would
  // let it in and would then report it on every later call as well.
  Set(kNaN);
  EXPECT_EQ(Bits(Get()), Bits(before));
  EXPECT_TRUE(recorder.senders.empty());
}

TEST_P(SingleSetterTest, NegativeZeroCountsAsEqualToZero) {
  // Brings every row to +0 first. Length, Density and EndDepth start at 1 and report this change,
  // which is why the record is cleared before the real step.
  Set(0.0F);
  recorder.senders.clear();
  Set(-0.0F);
  // Only the bits can show whether -0 was stored, since -0.0F == 0.0F is true.
  EXPECT_EQ(Bits(Get()), Bits(0.0F));
  EXPECT_TRUE(recorder.senders.empty());
}

// The position and rotation rows use the accessors of TOGLVector on the derived classes, to check
// that the inherited setters work there and report the derived object.
INSTANTIATE_TEST_SUITE_P(
    Properties, SingleSetterTest,
    ::testing::Values(Single<TOGLVector, &TOGLVector::X, &TOGLVector::PutX>("VectorX"),
                      Single<TOGLVector, &TOGLVector::Y, &TOGLVector::PutY>("VectorY"),
                      Single<TOGLVector, &TOGLVector::Z, &TOGLVector::PutZ>("VectorZ"),
                      Single<TOGLPosition, &TOGLVector::Y, &TOGLVector::PutY>("PositionY"),
                      Single<TOGLRotation, &TOGLVector::Z, &TOGLVector::PutZ>("RotationZ"),
                      Single<TOGLCoordinates, &TOGLCoordinates::Length, &TOGLCoordinates::SetLength>("Length"),
                      Single<TOGLFog, &TOGLFog::Density, &TOGLFog::SetDensity>("Density"),
                      Single<TOGLFog, &TOGLFog::StartDepth, &TOGLFog::SetStartDepth>("StartDepth"),
                      Single<TOGLFog, &TOGLFog::EndDepth, &TOGLFog::SetEndDepth>("EndDepth")),
    [](const auto& info) { return std::string(info.param.name); });

// --- Boolean, enumeration and colour setters ------------------------------------------------

struct OrdinalSetter {
  // The same scheme as SingleSetter for values that are not floats. Booleans, enumerations and
  // colours all travel as 64-bit integers, so one test body can compare them.
  std::string_view name;
  std::unique_ptr<TOGLProperty> (*make)();
  std::int64_t (*get)(const TOGLProperty&);
  void (*set)(TOGLProperty&, std::int64_t);
  // If this equalled the construction value, the setter would rightly stay silent and the test for
  // one report would fail.
  std::int64_t other;  // a value that differs from the construction value
};

// Takes the value type from the getter and casts the integer back to it before calling the setter,
// so a row can be written with a plain number such as 1 for a boolean.
template <class T, auto Get, auto Set>
OrdinalSetter Ordinal(std::string_view name, std::int64_t other) {
  using Value = plat::detail::ValueOf<Get>;
  return {name, &Make<T>,
          [](const TOGLProperty& o) { return static_cast<std::int64_t>((static_cast<const T&>(o).*Get)()); },
          [](TOGLProperty& o, std::int64_t v) { (static_cast<T&>(o).*Set)(static_cast<Value>(v)); }, other};
}

void PrintTo(const OrdinalSetter& s, std::ostream* os) { *os << s.name; }

class OrdinalSetterTest : public ::testing::TestWithParam<OrdinalSetter> {
 protected:
  OrdinalSetterTest() : object(GetParam().make()) { object->SetOnChange(recorder.Event()); }

  ChangeRecorder recorder;
  std::unique_ptr<TOGLProperty> object;
};

TEST_P(OrdinalSetterTest, StoresANewValueAndReportsItOnce) {
  GetParam().set(*object, GetParam().other);
  EXPECT_EQ(GetParam().get(*object), GetParam().other);
  EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>{object.get()});
}

TEST_P(OrdinalSetterTest, EqualValueReportsNothing) {
  GetParam().set(*object, GetParam().get(*object));
  EXPECT_TRUE(recorder.senders.empty());
}

// A row added here needs a value the property does not start with: ColorX starts red and gets
// white, Mode starts at fmExp and gets fmExp2.
INSTANTIATE_TEST_SUITE_P(
    Properties, OrdinalSetterTest,
    ::testing::Values(
        Ordinal<TOGLColor, &TOGLColor::Color, &TOGLColor::SetColor>("Color", 0x00123456),
        Ordinal<TOGLCoordinates, &TOGLCoordinates::Visible, &TOGLCoordinates::SetVisible>("Visible", 1),
        Ordinal<TOGLCoordinates, &TOGLCoordinates::ColorX, &TOGLCoordinates::SetColorX>("ColorX", plat::clWhite),
        Ordinal<TOGLCoordinates, &TOGLCoordinates::ColorY, &TOGLCoordinates::SetColorY>("ColorY", plat::clWindow),
        Ordinal<TOGLCoordinates, &TOGLCoordinates::ColorZ, &TOGLCoordinates::SetColorZ>("ColorZ", plat::clBlack),
        Ordinal<TOGLFog, &TOGLFog::Enabled, &TOGLFog::SetEnabled>("Enabled", 1),
        Ordinal<TOGLFog, &TOGLFog::Mode, &TOGLFog::SetMode>("Mode", ogl::fmExp2),
        Ordinal<TOGLFog, &TOGLFog::Quality, &TOGLFog::SetQuality>("Quality", ogl::quFastest)),
    [](const auto& info) { return std::string(info.param.name); });

// --- Copies ---------------------------------------------------------------------------------

struct PropertyClass {
  std::string_view name;
  std::string_view family;  // a CopyFrom accepts exactly the classes of its own family
  std::unique_ptr<TOGLProperty> (*make)();
  void (*vary)(TOGLProperty&);  // moves every field away from its construction value
  // Turns the fields into text, so that objects can be compared before and after a copy, and
  // across the classes of one family.
  std::string (*fields)(const TOGLProperty&);
};

// The cast is unchecked: T must be the object's class or a base of it. The three vector rows all
// use TOGLVector, so a position and a rotation give comparable text.
template <class T>
std::string FieldsOf(const TOGLProperty& o) {
  return Fields(static_cast<const T&>(o));
}

void VaryVector(TOGLProperty& o) {
  auto& v = static_cast<TOGLVector&>(o);
  v.PutX(1.5F);
  v.PutY(-0.1F);
  v.PutZ(std::numeric_limits<float>::denorm_min());
}

void VaryColor(TOGLProperty& o) { static_cast<TOGLColor&>(o).SetColor(static_cast<plat::TColor>(0x00123456)); }

// Moves every field off its start: hidden to visible, length 1 to 0, and red, green and blue to
// blue, clWindow and red. A field left at its start would hide a copy that forgets it.
void VaryCoordinates(TOGLProperty& o) {
  auto& c = static_cast<TOGLCoordinates&>(o);
  c.SetVisible(true);
  c.SetLength(0.0F);
  c.SetColorX(plat::clBlue);
  c.SetColorY(plat::clWindow);
  c.SetColorZ(plat::clRed);
}

void VaryFog(TOGLProperty& o) {
  auto& f = static_cast<TOGLFog&>(o);
  f.SetEnabled(true);
  f.SetMode(ogl::fmLinear);
  f.SetDensity(0.25F);
  f.SetStartDepth(3.0F);
  f.SetEndDepth(-1.0F);
  // Goes through the colour object the fog owns, so the copy test also shows whether a fog copies
  // the value of its nested colour.
  f.Color()->SetColor(static_cast<plat::TColor>(0x00654321));
  f.SetQuality(ogl::quNicest);
}

// Serves both as the list of test parameters and as the list of sources that each copy test runs
// through. A new property class added here is therefore tried as a source against all the others
// too.
const PropertyClass kPropertyClasses[] = {
    {"Vector", "vector", &Make<TOGLVector>, &VaryVector, &FieldsOf<TOGLVector>},
    {"Position", "vector", &Make<TOGLPosition>, &VaryVector, &FieldsOf<TOGLVector>},
    {"Rotation", "vector", &Make<TOGLRotation>, &VaryVector, &FieldsOf<TOGLVector>},
    {"Color", "color", &Make<TOGLColor>, &VaryColor, &FieldsOf<TOGLColor>},
    {"Coordinates", "coordinates", &Make<TOGLCoordinates>, &VaryCoordinates, &FieldsOf<TOGLCoordinates>},
    {"Fog", "fog", &Make<TOGLFog>, &VaryFog, &FieldsOf<TOGLFog>},
};

void PrintTo(const PropertyClass& c, std::ostream* os) { *os << c.name; }

class CopyTest : public ::testing::TestWithParam<PropertyClass> {
 protected:
  // Listens from the start, so that a refused copy can be shown to be silent as well as without
  // effect.
  CopyTest() : target(GetParam().make()) { target->SetOnChange(recorder.Event()); }
  [[nodiscard]] std::string TargetFields() const { return GetParam().fields(*target); }

  ChangeRecorder recorder;
  std::unique_ptr<TOGLProperty> target;
};

TEST_P(CopyTest, FromNoneChangesAndReportsNothing) {
  const std::string before = TargetFields();
  target->CopyFrom(nullptr);
  EXPECT_EQ(TargetFields(), before);
  EXPECT_TRUE(recorder.senders.empty());
}

TEST_P(CopyTest, FromAnotherFamilyChangesAndReportsNothing) {
  for (const PropertyClass& other : kPropertyClasses) {
    if (other.family == GetParam().family) continue;
    SCOPED_TRACE(other.name);
    auto source = other.make();
    // The source must differ from a new object. Otherwise a copy wrongly made from it could leave
    // the target looking untouched.
    other.vary(*source);
    const std::string before = TargetFields();
    target->CopyFrom(source.get());
    EXPECT_EQ(TargetFields(), before);
    EXPECT_TRUE(recorder.senders.empty());
  }
}

// CopyFrom does not compare first: it reports once even if no value changes. This is the opposite
// of the setters, where an equal value is silent, so a listener cannot take a report as proof of a
// difference.
TEST_P(CopyTest, OfEqualValuesStillReportsOnce) {
  const auto source = GetParam().make();
  target->CopyFrom(source.get());
  EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>{target.get()});
}

// Covers the copies between vector kinds too: each vector class copies from all three.
TEST_P(CopyTest, FromItsFamilyCopiesEveryFieldAndKeepsEachSideItsListener) {
  for (const PropertyClass& other : kPropertyClasses) {
    if (other.family != GetParam().family) continue;
    SCOPED_TRACE(other.name);
    // A new target for every source. The vector sources all carry the same varied values, so a
    // target reused from the round before would already match and a missed field would go
    // unnoticed.
    target = GetParam().make();
    target->SetOnChange(recorder.Event());
    // The recorder is shared by all rounds, so the report of the previous copy has to be dropped.
    recorder.senders.clear();
    ChangeRecorder sourceRecorder;
    auto source = other.make();
    other.vary(*source);
    // Attached after the fields were varied, so only a report caused by the copy could land in
    // this recorder.
    source->SetOnChange(sourceRecorder.Event());

    target->CopyFrom(source.get());

    EXPECT_EQ(TargetFields(), other.fields(*source));
    EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>{target.get()});
    // The target still has the event it was given: the source's listener has not been copied along
    // with the values.
    EXPECT_EQ(target->OnChange(), recorder.Event());
    EXPECT_TRUE(sourceRecorder.senders.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Properties, CopyTest, ::testing::ValuesIn(kPropertyClasses),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The fog's colour -----------------------------------------------------------------------

TEST(FogColor, SetterCopiesWhatItCanAndAlwaysReportsOnce) {
  TOGLColor red;
  red.SetColor(plat::clRed);
  TOGLColor white;
  white.SetColor(plat::clWhite);
  const TOGLVector vector;
  struct Case {
    std::string_view name;
    const plat::TPersistent* value;
    plat::TColor expected;
  };
  // The first two rows offer nothing that can be copied, the third changes nothing and the fourth
  // changes the colour. The expected colour differs between them, the single report does not.
  const Case cases[] = {
      {"none", nullptr, plat::clWhite},
      {"a vector", &vector, plat::clWhite},
      {"the colour already held", &white, plat::clWhite},
      {"another colour", &red, plat::clRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TOGLFog fog;
    ChangeRecorder recorder;
    fog.SetOnChange(recorder.Event());
    // Remembered to show that SetColor copies into the colour the fog owns and does not put the
    // caller's object in its place.
    TOGLColor* owned = fog.Color();

    fog.SetColor(c.value);

    EXPECT_EQ(fog.Color(), owned);
    EXPECT_EQ(owned->Color(), c.expected);
    // One report in every case, with the fog as sender, even for null and for a vector.
    EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>{&fog});
  }
}

TEST(FogColor, DirectChangeOfTheOwnedColourReportsNothing) {
  TOGLFog fog;
  ChangeRecorder recorder;
  fog.SetOnChange(recorder.Event());
  // The owned colour has no listener, so the fog does not hear of this change. Code that needs a
  // report has to go through the fog's SetColor.
  fog.Color()->SetColor(plat::clRed);
  EXPECT_EQ(fog.Color()->Color(), plat::clRed);
  EXPECT_TRUE(recorder.senders.empty());
}

// --- ColorToGL ------------------------------------------------------------------------------

struct GLColor {
  float red, green, blue, alpha;
};

// Stores the number in a colour object and collects the four results that ColorToGL writes through
// its reference parameters.
GLColor ToGL(std::uint32_t value) {
  TOGLColor color;
  color.SetColor(static_cast<plat::TColor>(value));
  GLColor gl{};
  ogl::ColorToGL(color, gl.red, gl.green, gl.blue, gl.alpha);
  return gl;
}

// |f * 255 - byte|, exact in double: f has 24 significant bits, 255 has 8, and the
// difference of two nearby values loses nothing (Sterbenz).
double ScaledError(float f, int byte) { return std::fabs(static_cast<double>(f) * 255.0 - byte); }

// True when f is nearer to byte / 255 than both of its float neighbours are, that is when f
// is the correctly rounded single (a tie cannot occur: byte / 255 is not dyadic unless whole).
bool IsNearestSingle(float f, int byte) {
  const float below = std::nextafter(f, -std::numeric_limits<float>::infinity());
  const float above = std::nextafter(f, std::numeric_limits<float>::infinity());
  // For byte 51 and f = 0.2F the scaled error is about 0.00000076, against about 0.0000030 for the
  // float below and 0.0000046 for the one above. The comparisons are strict, so f passes only when
  // it beats both neighbours.
  return ScaledError(f, byte) < ScaledError(below, byte) && ScaledError(f, byte) < ScaledError(above, byte);
}

TEST(ColorToGL, EveryByteBecomesTheCorrectlyRoundedSingleOfByteOver255) {
  for (int byte = 0; byte < 256; ++byte) {
    SCOPED_TRACE(byte);
    const auto b = static_cast<std::uint32_t>(byte);
    // Puts the same byte in all three colour positions: 51 becomes 0x333333. Red alone is then
    // tested for rounding, and green and blue only have to match its bits.
    const GLColor gl = ToGL(b | b << 8 | b << 16);
    EXPECT_TRUE(IsNearestSingle(gl.red, byte)) << Bits(gl.red);
    EXPECT_EQ(Bits(gl.green), Bits(gl.red));
    EXPECT_EQ(Bits(gl.blue), Bits(gl.red));
    EXPECT_EQ(gl.alpha, 1.0F);
  }
  // The rounding test cannot tell +0 from -0, since both have an error of zero, so the sign of the
  // zero is checked here by its bits.
  EXPECT_EQ(Bits(ToGL(0).red), Bits(0.0F));
  EXPECT_EQ(ToGL(0xFF).red, 1.0F);
}

TEST(ColorToGL, TakesRedGreenBlueFromTheLowBytesAndIgnoresTheTopByte) {
  // 0x33 is 51, and 51 / 255 is exactly one fifth, so each part must be the single nearest to 0.2.
  const GLColor gray = ToGL(0x333333);
  EXPECT_EQ(gray.red, 0.2F);
  EXPECT_EQ(gray.green, 0.2F);
  EXPECT_EQ(gray.blue, 0.2F);

  const GLColor ordered = ToGL(0x00FF3300);  // red 0, green 51, blue 255
  EXPECT_EQ(ordered.red, 0.0F);
  EXPECT_EQ(ordered.green, 0.2F);
  EXPECT_EQ(ordered.blue, 1.0F);

  // A system colour is not looked up: clWindow's low byte, 5, is taken as red.
  const GLColor window = ToGL(plat::clWindow);
  // Has to match the conversion of plain 5 to the bit, which shows that the rest of the clWindow
  // value does not affect red.
  EXPECT_EQ(Bits(window.red), Bits(ToGL(5).red));
  EXPECT_TRUE(IsNearestSingle(window.red, 5));
  EXPECT_EQ(window.green, 0.0F);
  EXPECT_EQ(window.blue, 0.0F);
  EXPECT_EQ(window.alpha, 1.0F);
}

// --- Descriptions ---------------------------------------------------------------------------

TEST(PropertyDescription, WritesSinglesTwiceUnlessZeroAndOrdinalsAgainstTheirDefaults) {
  TSceneRoot root;
  root.SetName("Scene");
  root.Coordinates()->SetLength(30.0F);
  // Length appears before and after the colours, as the two passes over singles are separated by
  // the other properties. StartDepth is 0 and is written in the second pass only. Enabled, Mode
  // and Quality hold their defaults and get no line, while Visible is written although it is
  // False.
  EXPECT_EQ(plat::WriteDescription(root),
            "object Scene: TSceneRoot\n"
            "  Ambient.Color = $00333333\n"
            "  Coordinates.Visible = False\n"
            "  Coordinates.Length = 30.0\n"
            "  Coordinates.ColorX = clRed\n"
            "  Coordinates.ColorY = clGreen\n"
            "  Coordinates.ColorZ = clBlue\n"
            "  Coordinates.Length = 30.0\n"
            "  Fog.Density = 1.0\n"
            "  Fog.EndDepth = 1.0\n"
            "  Fog.Color.Color = clWhite\n"
            "  Fog.Density = 1.0\n"
            "  Fog.StartDepth = 0.0\n"
            "  Fog.EndDepth = 1.0\n"
            "end\n");
}

TEST(PropertyDescription, ZeroLengthIsCarriedByTheExtraValue) {
  TSceneRoot written;
  written.SetName("Scene");
  written.Coordinates()->SetLength(0.0F);
  const std::string text = plat::WriteDescription(written);
  EXPECT_NE(text.find("  Coordinates.Length = 0.0\n"), std::string::npos);
  // The first and the last occurrence are at the same place, so the line is there exactly once.
  EXPECT_EQ(text.find("Coordinates.Length"), text.rfind("Coordinates.Length")) << text;

  TSceneRoot read;
  plat::ReadDescription(read, text, "zero length");
  // A new object has length 1, so the 0 found here can only have come from that single line.
  EXPECT_EQ(Bits(read.Coordinates()->Length()), Bits(0.0F));
}

TEST(PropertyDescription, BlackColourReadsBackAsItsOwnersStartingValue) {
  TSceneRoot written;
  written.SetName("Scene");
  written.Ambient()->SetColor(plat::clBlack);
  written.Fog()->Color()->SetColor(plat::clBlack);
  const std::string text = plat::WriteDescription(written);
  // Black is left out of the text for both colours, so the text does not say that a colour was
  // changed.
  EXPECT_EQ(text.find("Color.Color"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ambient."), std::string::npos) << text;

  TSceneRoot read;
  plat::ReadDescription(read, text, "black");
  // With no line to read, each colour keeps what its new owner gave it: 0x333333 for the ambient
  // colour and white for the fog. A black colour is thus not restored by writing and reading.
  EXPECT_EQ(read.Ambient()->Color(), 0x333333U);
  EXPECT_EQ(read.Fog()->Color()->Color(), plat::clWhite);
}

TEST(PropertyDescription, AValueReadTwiceReportsAtMostOnce) {
  TSceneRoot root;
  plat::ReadDescription(root,
                        "object Scene: TSceneRoot\n"
                        "  Coordinates.Length = 5.0\n"
                        "  Fog.Density = 1.0\n"
                        "  Coordinates.Length = 5.0\n"
                        "  Fog.Density = 1.0\n"
                        "end\n",
                        "twice");
  EXPECT_EQ(root.Coordinates()->Length(), 5.0F);
  // Only the first Length line is a change, from 1 to 5; the repeated line finds 5 already stored.
  // Density is 1 from the start, so neither of its lines reports, and one report from the
  // coordinates remains.
  EXPECT_EQ(root.reports.senders, std::vector<plat::TObject*>{root.Coordinates()});
}

}  // namespace
}  // namespace components_test

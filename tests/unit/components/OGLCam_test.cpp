// The camera: construction, range-checked setters, forwarding of its position's and
// rotation's changes, copies, its listener's lifetime, and its description.
#include "OGLCam.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Registration.h"
#include "SceneFixtures.h"
#include "platform/Description.h"

namespace components_test {
namespace {

using ogl::TOGLCamera;
using ogl::TOGLVector;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Fixture for tests that need one listened-to camera. The constructor body runs after both members
// are built, so nothing that happens while the camera is constructed ends up in the recorder.
class CameraTest : public ::testing::Test {
 protected:
  CameraTest() { camera.SetOnChange(recorder.Event()); }

  // Declared before the camera on purpose: members are destroyed in reverse order, so the camera
  // is gone before the recorder its event refers to.
  ChangeRecorder recorder;
  TOGLCamera camera{nullptr};
};

TEST(Camera, HoldsItsConstructionValuesAndListensToWhatItOwns) {
  const TOGLCamera fresh(nullptr);
  EXPECT_EQ(fresh.Position()->X(), 0.0F);
  EXPECT_EQ(fresh.Position()->Y(), 0.2F);
  EXPECT_EQ(fresh.Position()->Z(), 2.0F);
  EXPECT_EQ(Fields(*fresh.Rotation()), Fields(TOGLVector()));
  EXPECT_EQ(fresh.ViewNear(), 0.1F);
  EXPECT_EQ(fresh.ViewFar(), 10.0F);
  EXPECT_EQ(fresh.ViewAngle(), 45.0F);
  EXPECT_FALSE(fresh.OnChange().Assigned());
  // Each owned vector reports to the camera itself. This link turns a change of one coordinate
  // into a change of the camera, so a vector without it would change silently.
  EXPECT_EQ(fresh.Position()->OnChange().Target(), &fresh);
  EXPECT_EQ(fresh.Rotation()->OnChange().Target(), &fresh);
}

// One row of the range table. Getter and setter are held as member pointers, so a single loop body
// can drive three different properties.
struct RangeCase {
  std::string_view name;
  float (TOGLCamera::*get)() const;
  void (TOGLCamera::*set)(float);
  float value;
  // Whether the value must be stored. It also fixes the expected number of reports: one if
  // accepted, none if refused.
  bool accepted;
};

TEST(Camera, SettersAcceptOnlyValuesInRangeAndNeverClamp) {
  // The rows mark out three rules. ViewNear must be above zero, so -0 fails because it compares
  // equal to 0, while the smallest denormal passes. ViewAngle takes 0 to 180 with both ends
  // included, so the next float after 180, about 180.000015, is refused. ViewFar takes negative
  // values and values below ViewNear, and refuses NaN.
  const RangeCase cases[] = {
      {"ViewNear 0", &TOGLCamera::ViewNear, &TOGLCamera::SetViewNear, 0.0F, false},
      {"ViewNear -0", &TOGLCamera::ViewNear, &TOGLCamera::SetViewNear, -0.0F, false},
      {"ViewNear smallest positive", &TOGLCamera::ViewNear, &TOGLCamera::SetViewNear,
       std::numeric_limits<float>::denorm_min(), true},
      {"ViewNear negative", &TOGLCamera::ViewNear, &TOGLCamera::SetViewNear, -1.0F, false},
      {"ViewNear NaN", &TOGLCamera::ViewNear, &TOGLCamera::SetViewNear, kNaN, false},
      {"ViewNear infinity", &TOGLCamera::ViewNear, &TOGLCamera::SetViewNear, kInfinity, true},
      {"ViewAngle 0", &TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle, 0.0F, true},
      {"ViewAngle 180", &TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle, 180.0F, true},
      {"ViewAngle above 180", &TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle, std::nextafter(180.0F, kInfinity),
       false},
      {"ViewAngle below 0", &TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle,
       -std::numeric_limits<float>::denorm_min(), false},
      {"ViewAngle negative", &TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle, -45.0F, false},
      {"ViewAngle NaN", &TOGLCamera::ViewAngle, &TOGLCamera::SetViewAngle, kNaN, false},
      {"ViewFar below ViewNear", &TOGLCamera::ViewFar, &TOGLCamera::SetViewFar, 0.05F, true},
      {"ViewFar 0", &TOGLCamera::ViewFar, &TOGLCamera::SetViewFar, 0.0F, true},
      {"ViewFar negative", &TOGLCamera::ViewFar, &TOGLCamera::SetViewFar, -100.0F, true},
      {"ViewFar NaN", &TOGLCamera::ViewFar, &TOGLCamera::SetViewFar, kNaN, false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new camera for each row, so a value stored by one row cannot become the starting value of
    // the next.
    TOGLCamera subject(nullptr);
    ChangeRecorder heard;
    subject.SetOnChange(heard.Event());
    // Read before the call, because a refused value must leave exactly this behind and not the
    // nearest limit. The accepted values all differ from the construction values 0.1, 10 and 45,
    // so each of them is a real change and must report once.
    const float before = (subject.*c.get)();

    (subject.*c.set)(c.value);

    // Compared as bit patterns, because == would take -0 for 0.
    EXPECT_EQ(Bits((subject.*c.get)()), Bits(c.accepted ? c.value : before));
    EXPECT_EQ(heard.senders.size(), c.accepted ? 1U : 0U);
  }
}

// Each setter is given what its own getter returns. The value is within range, so only the
// setter's test for equality can keep the listener quiet.
TEST_F(CameraTest, EqualViewValuesReportNothing) {
  camera.SetViewNear(camera.ViewNear());
  camera.SetViewFar(camera.ViewFar());
  camera.SetViewAngle(camera.ViewAngle());
  EXPECT_TRUE(recorder.senders.empty());
}

TEST_F(CameraTest, AComponentChangeReachesTheListenerOnceWithTheCameraAsSender) {
  struct Component {
    std::string_view name;
    TOGLVector* vector;
    // The put methods belong to TOGLVector, so the same three pointers serve the position and the
    // rotation.
    void (TOGLVector::*put)(float);
  };
  const Component components[] = {
      {"Position.X", camera.Position(), &TOGLVector::PutX}, {"Position.Y", camera.Position(), &TOGLVector::PutY},
      {"Position.Z", camera.Position(), &TOGLVector::PutZ}, {"Rotation.X", camera.Rotation(), &TOGLVector::PutX},
      {"Rotation.Y", camera.Rotation(), &TOGLVector::PutY}, {"Rotation.Z", camera.Rotation(), &TOGLVector::PutZ},
  };
  for (const Component& c : components) {
    SCOPED_TRACE(c.name);
    // Cleared once per row, not between the two puts. The first put of 5 is a change, since no
    // coordinate starts at 5 and each row uses a different one. The second put finds 5 already
    // stored, so the count must stay at 1.
    recorder.senders.clear();
    (c.vector->*c.put)(5.0F);
    // The sender is the camera, not the vector that changed: the camera passes the report on under
    // its own identity.
    EXPECT_EQ(recorder.senders, std::vector<plat::TObject*>{&camera});
    (c.vector->*c.put)(5.0F);
    EXPECT_EQ(recorder.senders.size(), 1U);
  }
}

TEST(Camera, AssigningAVectorCopiesIntoTheOwnedObjectAndReportsOnce) {
  struct Setter {
    std::string_view name;
    TOGLVector* (*owned)(const TOGLCamera&);
    // The parameter is the general base class, which is why a null pointer and a colour can be
    // passed as well as a vector. The setter has to sort them out at run time.
    void (TOGLCamera::*set)(const plat::TPersistent*);
  };
  const Setter setters[] = {
      {"Position", [](const TOGLCamera& c) -> TOGLVector* { return c.Position(); }, &TOGLCamera::SetPosition},
      {"Rotation", [](const TOGLCamera& c) -> TOGLVector* { return c.Rotation(); }, &TOGLCamera::SetRotation},
  };
  // A rotation with three distinct values, later given to both setters. With 1, 2 and 3, a copy
  // that swapped two coordinates would show.
  ogl::TOGLRotation turned;
  turned.PutX(1.0F);
  turned.PutY(2.0F);
  turned.PutZ(3.0F);
  const ogl::TOGLColor color;
  for (const Setter& s : setters) {
    SCOPED_TRACE(s.name);
    TOGLCamera subject(nullptr);
    ChangeRecorder heard;
    subject.SetOnChange(heard.Event());
    // Kept to compare with the pointer after the assignments. The setter must copy values into
    // this object; replacing it would leave earlier callers of Position() or Rotation() with a
    // stale pointer.
    TOGLVector* owned = s.owned(subject);

    (subject.*s.set)(nullptr);
    (subject.*s.set)(&color);
    // Neither null nor a colour is a usable source, and the camera stays silent for both. The
    // fog's SetColor differs here: it reports even when it has copied nothing.
    EXPECT_TRUE(heard.senders.empty());

    const std::string before = Fields(*owned);
    ogl::TOGLPosition equal;
    // Gives the source exactly the values the camera already holds. A whole-vector assignment
    // still reports once for them, unlike the single-value setters, which stay quiet on an equal
    // value.
    equal.CopyFrom(owned);
    (subject.*s.set)(&equal);
    EXPECT_EQ(Fields(*owned), before);
    EXPECT_EQ(heard.senders, std::vector<plat::TObject*>{&subject});

    (subject.*s.set)(&turned);  // either vector kind is accepted
    EXPECT_EQ(Fields(*owned), Fields(turned));
    // The list is not cleared in between, so 2 means one report for the equal vector and one for
    // the turned one.
    EXPECT_EQ(heard.senders.size(), 2U);
    EXPECT_EQ(s.owned(subject), owned);
  }
}

TEST_F(CameraTest, CopyFromAnotherCameraReportsThreeTimesTheLastAfterEveryValue) {
  TOGLCamera source(nullptr);
  // The five values set here differ from what a new camera holds, so in the steps recorded below a
  // letter can appear only once that value has really been copied.
  source.Position()->PutX(7.0F);
  source.Rotation()->PutY(30.0F);
  source.SetViewNear(0.5F);
  source.SetViewFar(500.0F);
  source.SetViewAngle(90.0F);
  ChangeRecorder sourceHeard;
  // Attached after the source has been set up, so anything heard here would come from the copy
  // itself.
  source.SetOnChange(sourceHeard.Event());

  // At each report: which of position, rotation and view values hold the source's already.
  struct Progress {
    const TOGLCamera* target;
    const TOGLCamera* source;
    std::vector<std::string> steps;
    // Called from inside CopyFrom, so it sees the target half copied. Each step is three
    // characters, with a dash for a part that does not match yet.
    void Record(plat::TObject* /*sender*/) {
      const bool views = target->ViewNear() == source->ViewNear() && target->ViewFar() == source->ViewFar() &&
                         target->ViewAngle() == source->ViewAngle();
      steps.push_back(std::string(Fields(*target->Position()) == Fields(*source->Position()) ? "P" : "-") +
                      (Fields(*target->Rotation()) == Fields(*source->Rotation()) ? "R" : "-") + (views ? "V" : "-"));
    }
  };
  Progress progress{&camera, &source, {}};
  const auto listener = plat::TNotifyEvent::Bind<&Progress::Record>(&progress);
  camera.SetOnChange(listener);

  camera.CopyFrom(&source);

  // Position, rotation and view values arrive in that order, with one report after each part. The
  // three view values share the last report, so a listener that acts on it sees the complete
  // camera.
  EXPECT_EQ(progress.steps, (std::vector<std::string>{"P--", "PR-", "PRV"}));
  // The listener is not part of what is copied: the target keeps its own, and the source's is
  // neither taken over nor called.
  EXPECT_EQ(camera.OnChange(), listener);
  EXPECT_TRUE(sourceHeard.senders.empty());
  EXPECT_EQ(Fields(camera), Fields(source));
}

TEST_F(CameraTest, CopyFromNoneOrAnotherClassDoesNothing) {
  const std::string before = Fields(camera);
  ogl::TOGLComponent component(nullptr);
  const ogl::TOGLPosition position;
  // Three sources a camera cannot use: none at all, a component that is not a camera, and a
  // property object that is not a component. Each must be ignored without an error or a report.
  camera.CopyFrom(nullptr);
  camera.CopyFrom(&component);
  camera.CopyFrom(&position);
  EXPECT_EQ(Fields(camera), before);
  EXPECT_TRUE(recorder.senders.empty());
}

// The event has one slot and not a list, so setting it drops the earlier listener without telling
// it.
TEST_F(CameraTest, ASecondListenerReplacesTheFirst) {
  ChangeRecorder second;
  camera.SetOnChange(second.Event());
  camera.SetViewFar(20.0F);
  EXPECT_TRUE(recorder.senders.empty());
  EXPECT_EQ(second.senders, std::vector<plat::TObject*>{&camera});
}

// --- The listener's lifetime ----------------------------------------------------------------

// A listener component, as a view is: it binds a camera and asks to hear of its end.
class TListener : public plat::TComponent {
  PLAT_CLASS(TListener, plat::TComponent)

 public:
  TListener(plat::TComponent* owner, int& calls) : TComponent(owner), calls_(calls) {}
  void Bind(TOGLCamera& camera) {
    // Registers for the end of the partner as well as for changes. The event holds a plain pointer
    // to this listener, so the camera must learn of the listener's end in order to clear it.
    camera.FreeNotification(this);
    camera.SetOnChange(plat::TNotifyEvent::Bind<&TListener::CameraChanged>(this));
  }
  void CameraChanged(plat::TObject* /*sender*/) { ++calls_; }

 private:
  // A reference to a counter in the test, so the number of calls can still be read after the
  // listener has been freed.
  int& calls_;
};

const plat::ClassInfo& TListener::StaticClass() {
  static const plat::ClassInfo info = plat::DescribeClass<TListener>("TListener", {});
  return info;
}

TEST(CameraListener, ADestroyedListenerIsNeverCalled) {
  plat::TComponent form(nullptr);
  auto* camera = new TOGLCamera(&form);
  int calls = 0;
  // Created without an owner, so the test alone decides when it ends, while the camera lives on.
  auto* listener = new TListener(nullptr, calls);
  listener->Bind(*camera);
  camera->SetViewFar(20.0F);
  ASSERT_EQ(calls, 1);

  plat::Free(listener);
  // Two routes to the event are tried after the listener's end: the camera's own setter and a
  // change forwarded from its position. Either would call into a destroyed object if the event
  // were still set.
  camera->SetViewFar(30.0F);
  camera->Position()->PutY(4.0F);

  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(camera->OnChange().Assigned());
}

TEST(CameraListener, TheEndOfAnotherComponentLeavesTheBinding) {
  plat::TComponent form(nullptr);
  auto* camera = new TOGLCamera(&form);
  int calls = 0;
  int otherCalls = 0;
  auto* other = new TListener(&form, otherCalls);
  // Bound first and replaced in the event's slot two lines later, but its request to hear of the
  // camera remains.
  other->Bind(*camera);
  auto* listener = new TListener(nullptr, calls);
  listener->Bind(*camera);

  // The camera may clear its event only if the event's target is the component that ends. Clearing
  // it at any notice would cut off the second listener, and the count below would stay 0.
  plat::Free(other);
  camera->SetViewFar(20.0F);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(otherCalls, 0);
  plat::Free(listener);
}

// --- Descriptions ---------------------------------------------------------------------------

// The demo window's camera.
TOGLCamera& AddDemoCamera(plat::TComponent& form) {
  auto* camera = new TOGLCamera(&form);
  camera->SetName("Camera1");
  camera->Position()->PutY(20.0F);
  camera->Position()->PutZ(60.0F);
  camera->Rotation()->PutX(15.0F);
  camera->SetViewNear(0.1F);
  camera->SetViewFar(100.0F);
  camera->SetViewAngle(55.0F);
  // The second coordinate is 0 and gets no line in the expected text, where only Left = 392
  // appears.
  camera->SetDesignPosition(392, 0);
  return *camera;
}

TEST(CameraDescription, WritesZerosOnceAndOtherSinglesTwiceInOrder) {
  plat::TComponent form(nullptr);
  form.SetName("Form1");
  AddDemoCamera(form);
  // Non-zero values are written in a first pass and all values again in a second. Position.X is 0,
  // so it appears only in the second pass, while Y and Z appear twice. The vectors finish both
  // passes before the next property starts, but the view values are repeated only after Left.
  EXPECT_EQ(plat::WriteDescription(form),
            "object Form1: TComponent\n"
            "  object Camera1: TOGLCamera\n"
            "    Position.Y = 20.0\n"
            "    Position.Z = 60.0\n"
            "    Position.X = 0.0\n"
            "    Position.Y = 20.0\n"
            "    Position.Z = 60.0\n"
            "    Rotation.X = 15.0\n"
            "    Rotation.X = 15.0\n"
            "    Rotation.Y = 0.0\n"
            "    Rotation.Z = 0.0\n"
            "    ViewNear = 0.1\n"
            "    ViewFar = 100.0\n"
            "    ViewAngle = 55.0\n"
            "    Left = 392\n"
            "    ViewNear = 0.1\n"
            "    ViewFar = 100.0\n"
            "    ViewAngle = 55.0\n"
            "  end\n"
            "end\n");
}

// Wraps the settings in a form with one camera and reads the text. The settings must be whole
// lines ending in a newline, because the closing end follows them directly.
TOGLCamera& ReadCamera(plat::TComponent& form, std::string_view settings) {
  ogl::RegisterComponentClasses();
  const std::string text =
      "object Form1: TComponent\n  object Camera1: TOGLCamera\n" + std::string(settings) + "  end\nend\n";
  plat::ReadDescription(form, text, "camera");
  auto* camera = dynamic_cast<TOGLCamera*>(form.FindComponent("Camera1"));
  // The cast gives null both when no such component exists and when it is of another class. This
  // throws because a gtest ASSERT cannot be used in a function that returns a value.
  if (camera == nullptr) throw std::logic_error("no camera was read");
  return *camera;
}

TEST(CameraDescription, ReadsValuesThroughTheRangeCheckingSetters) {
  plat::TComponent form(nullptr);
  const TOGLCamera& camera = ReadCamera(form,
                                        "    ViewNear = 0.0\n"
                                        "    ViewAngle = 180.5\n"
                                        "    ViewFar = -1.0\n"
                                        "    ViewNear = 0.0\n");
  // A refused value does not stop the reading. ViewNear 0.0 is refused both times and stays at
  // 0.1, 180.5 is above the limit so the angle stays at 45, and -1.0 is a permitted ViewFar.
  EXPECT_EQ(camera.ViewNear(), 0.1F);
  EXPECT_EQ(camera.ViewAngle(), 45.0F);
  EXPECT_EQ(camera.ViewFar(), -1.0F);
}

TEST(CameraDescription, TheDemoCameraReadsBackWithItsZerosAndDesignPosition) {
  plat::TComponent written(nullptr);
  written.SetName("Form1");
  const TOGLCamera& original = AddDemoCamera(written);
  const std::string text = plat::WriteDescription(written);

  plat::TComponent read(nullptr);
  ogl::RegisterComponentClasses();
  plat::ReadDescription(read, text, "demo camera");
  const auto* camera = dynamic_cast<TOGLCamera*>(read.FindComponent("Camera1"));
  ASSERT_NE(camera, nullptr);
  EXPECT_EQ(Fields(*camera), Fields(original));
}

// A camera, a fog and coordinates with awkward values survive a write and a read bit for bit.
TEST(SceneDescription, ReadsBackWhatWasWrittenBitForBit) {
  TSceneRoot written;
  written.SetName("Scene");
  auto* camera = new TOGLCamera(&written);
  camera->SetName("Camera1");
  // The single nearest to -0.1 is not exactly -0.1, so the text needs enough digits to lead back
  // to the same bits. The third, the largest float and the denormals below test the same thing at
  // the ends of the range.
  camera->Position()->PutX(-0.1F);
  camera->Position()->PutY(0.0F);  // a zero over a non-zero construction value
  camera->Position()->PutZ(std::numeric_limits<float>::max());
  camera->Rotation()->PutX(1.0F / 3.0F);
  camera->Rotation()->PutY(359.99F);
  camera->Rotation()->PutZ(-std::numeric_limits<float>::denorm_min());
  camera->SetViewNear(std::numeric_limits<float>::denorm_min());
  // Another zero over a non-zero construction value, here 10. If the zero were left out of the
  // text, the camera would read back with 10.
  camera->SetViewFar(0.0F);
  camera->SetViewAngle(180.0F);
  camera->SetDesignPosition(-4, 17);
  ogl::TOGLCoordinates* coordinates = written.Coordinates();
  coordinates->SetVisible(true);
  coordinates->SetLength(0.0F);
  coordinates->SetColorX(plat::clWindow);
  coordinates->SetColorY(static_cast<plat::TColor>(0x00ABCDEF));
  coordinates->SetColorZ(plat::clBlack);
  ogl::TOGLFog* fog = written.Fog();
  fog->SetEnabled(true);
  fog->SetMode(ogl::fmLinear);
  fog->SetDensity(std::numeric_limits<float>::min());
  fog->SetStartDepth(0.7F);
  fog->SetEndDepth(-2.0F);
  fog->Color()->SetColor(static_cast<plat::TColor>(0x00010203));
  fog->SetQuality(ogl::quNicest);
  const std::string text = plat::WriteDescription(written);

  TSceneRoot read;
  ogl::RegisterComponentClasses();
  plat::ReadDescription(read, text, "scene");

  const auto* readCamera = dynamic_cast<TOGLCamera*>(read.FindComponent("Camera1"));
  ASSERT_NE(readCamera, nullptr) << text;
  EXPECT_EQ(Fields(*readCamera), Fields(*camera)) << text;
  EXPECT_EQ(Fields(*read.Coordinates()), Fields(*coordinates)) << text;
  EXPECT_EQ(Fields(*read.Fog()), Fields(*fog)) << text;
  // Writing the restored scene must give the same text again, which also catches a difference that
  // the field comparisons above do not cover.
  EXPECT_EQ(plat::WriteDescription(read), text);
}

}  // namespace
}  // namespace components_test

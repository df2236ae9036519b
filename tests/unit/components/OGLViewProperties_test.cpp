// The view's settings: construction values, the table of persisted properties and how a
// description carries them, the setters that store a change and ask for a frame only while a
// rendering context exists, the copying setters and changes of the owned objects.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "OGLViewFixture.h"
#include "Registration.h"
#include "platform/Description.h"
#include "platform/Exceptions.h"

namespace ogl::testing {
namespace {

using OGLViewPropertiesTest = OGLViewTest;

// The new view gets an owner but no parent, so it has no window, and with no window there is
// neither a device context nor a rendering context to hold. The log has to be empty as well, so
// construction may set its values only quietly: a setter that asked for a frame here would leave
// an entry behind.
TEST_F(OGLViewPropertiesTest, ANewViewHoldsItsConstructionValuesAndAsksForNothing) {
  auto* fresh = new TOGLView(form);
  EXPECT_TRUE(log().empty());
  EXPECT_FALSE(fresh->HandleAllocated());
  EXPECT_EQ(fresh->Left(), 0);
  EXPECT_EQ(fresh->Top(), 0);
  EXPECT_EQ(fresh->Width(), 400);
  EXPECT_EQ(fresh->Height(), 250);
  EXPECT_EQ(fresh->DeviceContext(), 0U);
  EXPECT_EQ(fresh->RenderContext(), 0U);
  EXPECT_EQ(fresh->Palette(), 0U);
  // The ambient colour starts at a dark grey, 0x33 (51 of 255) in each channel. The copying test
  // further down relies on the same number to show that nothing was overwritten.
  EXPECT_EQ(fresh->ColorAmbient()->Color(), 0x333333U);
  EXPECT_FALSE(fresh->Antialiasing());
  EXPECT_EQ(fresh->BackgroundColor(), plat::clBlack);
  EXPECT_EQ(fresh->Camera(), nullptr);
  EXPECT_EQ(fresh->CullFace(), cfNone);
  EXPECT_TRUE(fresh->Dithering());
  EXPECT_FALSE(fresh->Lighting());
  EXPECT_EQ(fresh->PerspectiveCorrection(), quDontCare);
  EXPECT_EQ(fresh->PolygonMode(), pmFill);
  EXPECT_EQ(fresh->ShadeModel(), smSmooth);
  EXPECT_FALSE(fresh->OnPaint().Assigned());
  // Apart from the size, the base keeps its own values.
  EXPECT_EQ(fresh->Color(), plat::clWindow);
  EXPECT_EQ(fresh->Align(), plat::alNone);
  EXPECT_FALSE(fresh->TabStop());
  EXPECT_TRUE(fresh->Visible());
  // The three owned objects report to the view from the start.
  EXPECT_EQ(fresh->ColorAmbient()->OnChange().Target(), fresh);
  EXPECT_EQ(fresh->Coordinates()->OnChange().Target(), fresh);
  EXPECT_EQ(fresh->Fog()->OnChange().Target(), fresh);
  EXPECT_EQ(fresh->RenderContextError(), "");
}

TEST(OGLViewPropertyTableTest, ListsTheViewsThirteenThenTheBasesThenTheContextFormatWithTheirStorageDefaults) {
  using plat::PropertyKind;
  struct Entry {
    std::string_view name;
    PropertyKind kind;
    std::optional<std::int64_t> storageDefault;
    std::string_view enumType;
  };
  const Entry expected[] = {
      {"ColorAmbient", PropertyKind::Object, {}, ""},
      {"Antialiasing", PropertyKind::Boolean, 0, "Boolean"},
      {"BackgroundColor", PropertyKind::Color, {}, ""},
      {"Coordinates", PropertyKind::Object, {}, ""},
      {"Camera", PropertyKind::Reference, {}, ""},
      {"CullFace", PropertyKind::Enumeration, cfNone, "TCullFace"},
      {"Dithering", PropertyKind::Boolean, 1, "Boolean"},
      {"Fog", PropertyKind::Object, {}, ""},
      {"Lighting", PropertyKind::Boolean, {}, "Boolean"},
      {"PerspectiveCorrection", PropertyKind::Enumeration, quDontCare, "TQuality"},
      {"PolygonMode", PropertyKind::Enumeration, pmFill, "TPolygonMode"},
      {"ShadeModel", PropertyKind::Enumeration, smSmooth, "TShadeModel"},
      {"OnPaint", PropertyKind::Event, {}, ""},
      {"Align", PropertyKind::Enumeration, plat::alNone, "TAlign"},
      {"Anchors", PropertyKind::Set, plat::kDefaultAnchors, "TAnchorKind"},
      {"Constraints", PropertyKind::Object, {}, ""},
      {"OnResize", PropertyKind::Event, {}, ""},
      {"OnCanResize", PropertyKind::Event, {}, ""},
      {"Color", PropertyKind::Color, plat::clWindow, ""},
      {"TabStop", PropertyKind::Boolean, 0, "Boolean"},
      {"TabOrder", PropertyKind::Integer, -1, ""},
      {"Visible", PropertyKind::Boolean, 1, "Boolean"},
      {"OnClick", PropertyKind::Event, {}, ""},
      {"OnEnter", PropertyKind::Event, {}, ""},
      {"OnExit", PropertyKind::Event, {}, ""},
      {"OnMouseDown", PropertyKind::Event, {}, ""},
      {"OnMouseMove", PropertyKind::Event, {}, ""},
      {"OnMouseUp", PropertyKind::Event, {}, ""},
      // The context format: the defaults are the request the view has always made.
      {"ColorBits", PropertyKind::Integer, 24, ""},
      {"AlphaBits", PropertyKind::Integer, 0, ""},
      {"DepthBits", PropertyKind::Integer, 32, ""},
      {"StencilBits", PropertyKind::Integer, 0, ""},
      {"Samples", PropertyKind::Integer, 0, ""},
      {"SRGB", PropertyKind::Boolean, 0, "Boolean"},
      {"DoubleBuffered", PropertyKind::Boolean, 1, "Boolean"},
      {"ContextMajor", PropertyKind::Integer, 1, ""},
      {"ContextMinor", PropertyKind::Integer, 0, ""},
      {"ContextProfile", PropertyKind::Enumeration, cpCompatibility, "TContextProfile"},
      {"DebugContext", PropertyKind::Boolean, 0, "Boolean"},
      {"SwapInterval", PropertyKind::Integer, kSwapIntervalNotAsked, ""},
      {"ShareWith", PropertyKind::Reference, {}, ""},
      {"FormatFallback", PropertyKind::Boolean, 0, "Boolean"},
      // Empty: a context of the view's own.
      {"ContextGroup", PropertyKind::String, {}, ""},
      {"OnContextCreated", PropertyKind::Event, {}, ""},
      {"OnContextDestroying", PropertyKind::Event, {}, ""},
      {"OnDebugMessage", PropertyKind::Event, {}, ""},
      // Off: only the view bound last hears the camera.
      {"FollowCamera", PropertyKind::Boolean, 0, "Boolean"},
  };
  const plat::ClassInfo& info = TOGLView::StaticClass();
  ASSERT_EQ(info.properties.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const plat::PropertyInfo& p = info.properties[i];
    EXPECT_EQ(p.name, expected[i].name) << i;
    EXPECT_EQ(p.kind, expected[i].kind) << p.name;
    EXPECT_EQ(p.storageDefault, expected[i].storageDefault) << p.name;
    EXPECT_EQ(p.enumType == nullptr ? "" : p.enumType->name, expected[i].enumType) << p.name;
  }
  EXPECT_EQ(info.parent, &plat::TCustomControl::StaticClass());
  for (std::string_view inherited : {"Tag", "Left", "Top", "Width", "Height", "Cursor", "Hint", "HelpContext"}) {
    EXPECT_NE(info.FindProperty(inherited), nullptr) << inherited;
  }
}

// A form class that a description can name, with a paint handler it can bind.
class TViewForm : public plat::TForm {
  PLAT_CLASS(TViewForm, plat::TForm)

 public:
  using TForm::TForm;
  // The body stays empty because the test needs only something that can be bound by name; the
  // signature is the one a notify event calls.
  void ViewPaint(plat::TObject* /*sender*/) {}
};

// Publishing the handler under its name is what lets the line "OnPaint = ViewPaint" find the
// method on reading and lets the writer turn the bound method back into that name. Both the
// handler table and the description are static, so the returned reference stays valid for the
// whole run.
const plat::ClassInfo& TViewForm::StaticClass() {
  static constexpr plat::HandlerInfo kHandlers[] = {plat::Handler<&TViewForm::ViewPaint>("ViewPaint")};
  static const plat::ClassInfo info = plat::DescribeClass<TViewForm>("TViewForm", {}, {}, kHandlers);
  return info;
}

TEST_F(OGLViewPropertiesTest, ADescriptionCarriesTheSettingsInTableOrderAndReadsBackTheSame) {
  RegisterComponentClasses();
  // The view and camera entries of a description, as the writer puts them down; the view
  // fills the client area of the form (320 by 240), as its alignment says.
  const std::string kEntries =
      "  object View1: TOGLView\n"
      "    Left = 0\n"
      "    Top = 0\n"
      "    Width = 320\n"
      "    Height = 240\n"
      "    ColorAmbient.Color = clWhite\n"
      "    Antialiasing = True\n"
      "    BackgroundColor = clGreen\n"
      "    Coordinates.Visible = True\n"
      "    Coordinates.Length = 30.0\n"
      "    Coordinates.ColorX = clRed\n"
      "    Coordinates.ColorY = clGreen\n"
      "    Coordinates.ColorZ = clBlue\n"
      "    Coordinates.Length = 30.0\n"
      "    Camera = Camera1\n"
      "    CullFace = cfBack\n"
      "    Dithering = False\n"
      "    Fog.Enabled = True\n"
      "    Fog.Mode = fmLinear\n"
      "    Fog.Density = 0.5\n"
      "    Fog.EndDepth = 8.0\n"
      "    Fog.Color.Color = clRed\n"
      "    Fog.Quality = quNicest\n"
      "    Fog.Density = 0.5\n"
      "    Fog.StartDepth = 0.0\n"
      "    Fog.EndDepth = 8.0\n"
      "    Lighting = True\n"
      "    PerspectiveCorrection = quFastest\n"
      "    PolygonMode = pmLine\n"
      "    ShadeModel = smFlat\n"
      "    OnPaint = ViewPaint\n"
      "    Align = alClient\n"
      "    Color = clRed\n"
      "    TabStop = True\n"
      "    TabOrder = 0\n"
      "  end\n"
      "  object Camera1: TOGLCamera\n"
      "    Position.Y = 0.2\n"
      "    Position.Z = 2.0\n"
      "    Position.X = 0.0\n"
      "    Position.Y = 0.2\n"
      "    Position.Z = 2.0\n"
      "    Rotation.X = 0.0\n"
      "    Rotation.Y = 0.0\n"
      "    Rotation.Z = 0.0\n"
      "    ViewNear = 0.1\n"
      "    ViewFar = 10.0\n"
      "    ViewAngle = 45.0\n"
      "    ViewNear = 0.1\n"
      "    ViewFar = 10.0\n"
      "    ViewAngle = 45.0\n"
      "  end\n"
      "end\n";
  auto* read = new TViewForm(&application());
  plat::ReadDescription(*read, "object Form1: TViewForm\n" + kEntries, "TEST");
  auto* readView = dynamic_cast<TOGLView*>(read->FindComponent("View1"));
  ASSERT_NE(readView, nullptr);
  EXPECT_EQ(readView->Camera(), read->FindComponent("Camera1"));
  EXPECT_EQ(readView->CullFace(), cfBack);
  EXPECT_EQ(readView->Fog()->Color()->Color(), plat::clRed);
  EXPECT_TRUE(readView->OnPaint().Assigned());
  const std::string written = plat::WriteDescription(*read);
  EXPECT_EQ(written.substr(written.find("  object View1")), kEntries);
}

// A misspelt camera, the form itself and a component of another class: none can be applied,
// and each is refused at its line, by name, instead of leaving the view without a camera.
TEST_F(OGLViewPropertiesTest, ACameraThatIsNotThereOrNoCameraIsAReadError) {
  RegisterComponentClasses();
  struct Case {
    const char* referent;
    const char* message;
  };
  for (const Case c : {Case{"Camra1", "TEST line 3: View1.Camera: no component named Camra1"},
                       Case{"Form1", "TEST line 3: View1.Camera: Form1 is not a TOGLCamera"},
                       Case{"View2", "TEST line 3: View1.Camera: View2 is not a TOGLCamera"}}) {
    const std::string text = std::string("object Form1: TViewForm\n  object View1: TOGLView\n    Camera = ") +
                             c.referent +
                             "\n  end\n  object View2: TOGLView\n  end\n  object Camera1: TOGLCamera\n  end\nend\n";
    auto* read = new TViewForm(&application());
    try {
      plat::ReadDescription(*read, text, "TEST");
      ADD_FAILURE() << c.referent << " was accepted";
    } catch (const plat::EReadError& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
    plat::Free(read);
  }
}

TEST_F(OGLViewPropertiesTest, ColorIsNotStoredWhileTakenFromTheParent) {
  auto* form = new TViewForm(&application());
  form->SetName("Form1");
  // Red differs from clWindow, the storage default of Color. When the line is missing below, the
  // reason is therefore the colour taken from the parent and not an equal default.
  form->SetColor(plat::clRed);
  auto* view = new TOGLView(form);
  view->SetName("View1");
  view->SetParent(form);
  view->SetParentColor(true);
  ASSERT_EQ(view->Color(), plat::clRed);
  // The four leading spaces select the view's properties, which are nested one level deeper than
  // the form's own.
  EXPECT_EQ(plat::WriteDescription(*form).find("    Color ="), std::string::npos);
  view->SetColor(plat::clBlue);
  EXPECT_NE(plat::WriteDescription(*form).find("    Color = clBlue\n"), std::string::npos);
}

// The eight settings that compare, store and redraw, each given a value it does not hold.
struct Change {
  // The name serves only to label a failure; apply makes the change and applied reads it back. The
  // lambdas capture nothing, which is why they fit plain function pointers.
  const char* name;
  void (*apply)(TOGLView&);
  bool (*applied)(const TOGLView&);
};
const Change kChanges[] = {
    {"Antialiasing", [](TOGLView& v) { v.SetAntialiasing(true); }, [](const TOGLView& v) { return v.Antialiasing(); }},
    {"BackgroundColor", [](TOGLView& v) { v.SetBackgroundColor(plat::clGreen); },
     [](const TOGLView& v) { return v.BackgroundColor() == plat::clGreen; }},
    {"CullFace", [](TOGLView& v) { v.SetCullFace(cfBack); }, [](const TOGLView& v) { return v.CullFace() == cfBack; }},
    {"Dithering", [](TOGLView& v) { v.SetDithering(false); }, [](const TOGLView& v) { return !v.Dithering(); }},
    {"Lighting", [](TOGLView& v) { v.SetLighting(true); }, [](const TOGLView& v) { return v.Lighting(); }},
    {"PerspectiveCorrection", [](TOGLView& v) { v.SetPerspectiveCorrection(quNicest); },
     [](const TOGLView& v) { return v.PerspectiveCorrection() == quNicest; }},
    {"PolygonMode", [](TOGLView& v) { v.SetPolygonMode(pmLine); },
     [](const TOGLView& v) { return v.PolygonMode() == pmLine; }},
    {"ShadeModel", [](TOGLView& v) { v.SetShadeModel(smFlat); },
     [](const TOGLView& v) { return v.ShadeModel() == smFlat; }},
};

TEST_F(OGLViewPropertiesTest, WithAContextAChangeAsksForOneFrameAndTheSameValueAgainForNone) {
  // Creating the window also creates the rendering context, without which the setters would ask
  // for no frame.
  view->HandleNeeded();
  for (const Change& c : kChanges) {
    ClearLog();
    c.apply(*view);
    EXPECT_TRUE(c.applied(*view)) << c.name;
    EXPECT_EQ(Redraws(), 1) << c.name;
    ClearLog();
    c.apply(*view);
    // The whole log must be empty, which is stricter than counting no redraws: setting an equal
    // value may not reach the backend at all.
    EXPECT_TRUE(log().empty()) << c.name;
  }
}

TEST_F(OGLViewPropertiesTest, WithoutAContextAChangeIsStoredAndAsksForNothing) {
  enum class State { NoWindow, Designing, FailedContext };
  for (const State state : {State::NoWindow, State::Designing, State::FailedContext}) {
    // On a form that has its window, a new view gets its own as soon as it is parented.
    backend().Fail().getDC = state == State::FailedContext;
    TOGLView* subject = new TOGLView(form);
    // The design state has to be set before the parent, because parenting creates the window and
    // that is when a context would be made.
    if (state == State::Designing) subject->SetDesigning(true);
    if (state != State::NoWindow) {
      subject->SetParent(form);
      subject->HandleNeeded();
    }
    // Creating the window leaves its own entries, so the log is cleared after it and only the
    // setters are measured.
    ClearLog();
    for (const Change& c : kChanges) {
      c.apply(*subject);
      EXPECT_TRUE(c.applied(*subject)) << c.name;
    }
    EXPECT_TRUE(log().empty()) << static_cast<int>(state);
    // Two of the three states do have a window, so it is the missing context that keeps the
    // setters quiet. In the first state this also shows that no setter created a window.
    EXPECT_EQ(subject->HandleAllocated(), state != State::NoWindow);
  }
}

TEST_F(OGLViewPropertiesTest, BackgroundColorComparesAllThirtyTwoBits) {
  view->HandleNeeded();
  ClearLog();
  view->SetBackgroundColor(plat::clBlack);
  view->SetDithering(true);
  EXPECT_EQ(Redraws(), 0);
  // This value differs from black only in its top byte. A comparison of the low 24 bits would take
  // it for the colour already held and ask for no frame; the count must go from 0 to 1.
  view->SetBackgroundColor(static_cast<plat::TColor>(0x01000000));
  EXPECT_EQ(view->BackgroundColor(), 0x01000000U);
  EXPECT_EQ(Redraws(), 1);
}

TEST_F(OGLViewPropertiesTest, OnPaintIsStoredWithoutAnyCall) {
  view->HandleNeeded();
  ClearLog();
  struct Listener {
    void Paint(plat::TObject* /*sender*/) {}
  } listener;
  // Unlike the settings above, a new handler asks for no frame even though a context exists.
  view->SetOnPaint(plat::TNotifyEvent::Bind<&Listener::Paint>(&listener));
  EXPECT_EQ(view->OnPaint().Target(), &listener);
  EXPECT_TRUE(log().empty());
}

// The three copying setters, with a source of the right class and one of another.
struct Copy {
  // The setters accept any TPersistent, so a source of the wrong class can be passed, and the
  // getters return the common base TOGLProperty so that one table serves three types.
  const char* name;
  void (*set)(TOGLView&, const plat::TPersistent*);
  TOGLProperty* (*owned)(const TOGLView&);
};
const Copy kCopies[] = {
    {"ColorAmbient", [](TOGLView& v, const plat::TPersistent* p) { v.SetColorAmbient(p); },
     [](const TOGLView& v) -> TOGLProperty* { return v.ColorAmbient(); }},
    {"Coordinates", [](TOGLView& v, const plat::TPersistent* p) { v.SetCoordinates(p); },
     [](const TOGLView& v) -> TOGLProperty* { return v.Coordinates(); }},
    {"Fog", [](TOGLView& v, const plat::TPersistent* p) { v.SetFog(p); },
     [](const TOGLView& v) -> TOGLProperty* { return v.Fog(); }},
};

TEST_F(OGLViewPropertiesTest, ACopyingSetterGivenNoneOrAnotherClassChangesNothingAndAsksForNothing) {
  view->HandleNeeded();
  // A rotation is a valid persistent object but matches none of the three properties, so each
  // setter has to check the class of its source and not only for null.
  const TOGLRotation foreign;
  for (const Copy& c : kCopies) {
    ClearLog();
    c.set(*view, nullptr);
    c.set(*view, &foreign);
    EXPECT_TRUE(log().empty()) << c.name;
  }
  EXPECT_EQ(view->ColorAmbient()->Color(), 0x333333U);
  EXPECT_FALSE(view->Fog()->Enabled());
  EXPECT_EQ(view->Coordinates()->Length(), 1.0F);
}

TEST_F(OGLViewPropertiesTest, ACopyOfEqualValuesStillAsksForAFrameEvenWithoutAWindow) {
  TOGLView* source = NewView();
  for (const Copy& c : kCopies) {
    // Each copy needs a new view, because the first one already gives its view a window and a
    // context.
    TOGLView* subject = NewView();
    ClearLog();
    // Both views still hold their construction values, so the copy changes no field. These setters
    // do not compare first, in contrast to the eight simple settings.
    c.set(*subject, c.owned(*source));
    EXPECT_EQ(RedrawsOf(subject->WindowHandle()), 1) << c.name;
    // The redraw asked for the window, and the window brought its context.
    EXPECT_TRUE(subject->HasRenderContext()) << c.name;
  }
}

TEST_F(OGLViewPropertiesTest, AnotherViewsObjectsAreCopiedAndTheOwnedOnesKeepReportingHere) {
  TOGLView* other = NewView();
  other->HandleNeeded();
  view->HandleNeeded();
  other->Fog()->SetEnabled(true);
  other->Fog()->SetMode(fmLinear);
  other->Coordinates()->SetLength(30.0F);
  other->ColorAmbient()->SetColor(plat::clWhite);
  for (const Copy& c : kCopies) c.set(*view, c.owned(*other));
  EXPECT_TRUE(view->Fog()->Enabled());
  EXPECT_EQ(view->Fog()->Mode(), fmLinear);
  EXPECT_EQ(view->Coordinates()->Length(), 30.0F);
  EXPECT_EQ(view->ColorAmbient()->Color(), plat::clWhite);
  // Copying takes over values only. If the source's OnChange came along, later changes to this
  // view's objects would redraw the other view.
  for (const Copy& c : kCopies) EXPECT_EQ(c.owned(*view)->OnChange().Target(), view) << c.name;
  ClearLog();
  other->Fog()->SetDensity(3.0F);
  EXPECT_EQ(Redraws(), 0);
  EXPECT_EQ(RedrawsOf(other->WindowHandle()), 1);
  // The other fog already holds 3.0 while this one kept its earlier density, so the single redraw
  // here confirms that the two views share no object.
  view->Fog()->SetDensity(3.0F);
  EXPECT_EQ(Redraws(), 1);
}

TEST_F(OGLViewPropertiesTest, EveryChangeThatAnOwnedObjectReportsAsksForAFrame) {
  view->HandleNeeded();
  ClearLog();
  view->ColorAmbient()->SetColor(plat::clRed);
  view->Coordinates()->SetVisible(true);
  view->Fog()->SetDensity(2.0F);
  // Even a null source counts as a change report from the fog, which makes this the fourth of the
  // four redraws expected.
  view->Fog()->SetColor(nullptr);
  EXPECT_EQ(Redraws(), 4);
  // The fog's own colour object reports to nobody.
  ClearLog();
  // To get a frame for a new fog colour, go through the fog's SetColor; changing the colour object
  // in place stores the value without a redraw.
  view->Fog()->Color()->SetColor(plat::clBlue);
  EXPECT_EQ(Redraws(), 0);
}

}  // namespace
}  // namespace ogl::testing

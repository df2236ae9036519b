// The fixture classes' property, field and handler tables, and their logging setters.
#include "Fixtures.h"

#include <sstream>

#include "platform/ClassInfo.h"
#include "platform/Description.h"
#include "platform/Filer.h"

namespace persistence_test {
namespace {

// The names stand in the order of the TShape enumerators, so shSphere is 1 both here and in the
// enum. A new enumerator needs its name at the same place.
constexpr std::string_view kShapeIdentifiers[] = {"shCube", "shSphere", "shCone"};
constexpr std::string_view kMarkIdentifiers[] = {"mkFirst", "mkSecond", "mkThird"};

// The value is formatted by operator<<, so a call gives a line such as "Gadget1.Count=3" and a
// bool is written as 1 or 0. Types that stream as a character must be cast by the caller.
template <class T>
void Log(std::string_view object, std::string_view property, const T& value) {
  std::ostringstream line;
  line << object << '.' << property << '=' << value;
  SetterLog().push_back(line.str());
}

std::string NameOf(const plat::TComponent* component) { return component == nullptr ? "nil" : component->Name(); }

// TGadget is found through the class registry, TWidget only through TTestForm's field.
const bool kGadgetRegistered = (plat::RegisterClass(TGadget::StaticClass()), true);

}  // namespace

const plat::EnumType kShapeType{"TShape", kShapeIdentifiers};
const plat::EnumType kMarkType{"TMark", kMarkIdentifiers};

// All fixture objects share this one list, and it grows until a test clears it. Being a local
// static, it is built at the first call and can be used during the start-up of other files.
std::vector<std::string>& SetterLog() {
  static std::vector<std::string> log;
  return log;
}

const plat::ClassInfo& TTint::StaticClass() {
  // A class description refers to its properties through a span, so the table has to be static to
  // live as long as the description.
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::ColorProperty<&TTint::Color, &TTint::SetColor>("Color", plat::clBlack),
  };
  // It is built once, at the first call, and every later call returns the same object. Tests rely
  // on this when they compare descriptions by address.
  static const plat::ClassInfo info = plat::DescribeClass<TTint>("TTint", kProperties);
  return info;
}

void TTint::SetColor(plat::TColor value) {
  Log("Tint", "Color", static_cast<std::uint32_t>(value));
  color_ = value;
}

const plat::ClassInfo& TInner::StaticClass() {
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::SingleProperty<&TInner::X, &TInner::SetX>("X"),
      plat::SingleProperty<&TInner::Y, &TInner::SetY>("Y"),
      plat::ObjectProperty<&TInner::Tint>("Tint"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TInner>("TInner", kProperties);
  return info;
}

// The tint exists from construction on, so the "Tint" property, which has a getter and no setter,
// always leads to an object.
TInner::TInner() : tint_(std::make_unique<TTint>()) {}
TInner::~TInner() = default;

void TInner::SetX(float value) {
  Log("Inner", "X", value);
  x_ = value;
}

void TInner::SetY(float value) {
  Log("Inner", "Y", value);
  y_ = value;
}

// The fields themselves are handed over instead of the setters, so nothing is logged on this path.
void TInner::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  plat::DefineSingle(filer, "X", x_);
  plat::DefineSingle(filer, "Y", y_);
}

const plat::ClassInfo& TGadget::StaticClass() {
  // The values given after some names, such as 0, false and shCube, equal the initial values of
  // the fields in Fixtures.h. Change the two together.
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::IntegerProperty<&TGadget::Count, &TGadget::SetCount>("Count", 0),
      plat::IntegerProperty<&TGadget::Level, &TGadget::SetLevel>("Level"),
      plat::SingleProperty<&TGadget::Scale, &TGadget::SetScale>("Scale"),
      plat::BooleanProperty<&TGadget::Active, &TGadget::SetActive>("Active", false),
      plat::EnumProperty<&TGadget::Shape, &TGadget::SetShape>("Shape", kShapeType, shCube),
      plat::ColorProperty<&TGadget::Shade, &TGadget::SetShade>("Shade", plat::clBlack),
      plat::StringProperty<&TGadget::Title, &TGadget::SetTitle>("Title"),
      plat::SetProperty<&TGadget::Marks, &TGadget::SetMarks>("Marks", kMarkType, 0),
      plat::ObjectProperty<&TGadget::Inner>("Inner"),
      plat::ReferenceProperty<&TGadget::Partner, &TGadget::SetPartner>("Partner"),
      plat::EventProperty<&TGadget::OnPing, &TGadget::SetOnPing>("OnPing"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TGadget>("TGadget", kProperties);
  return info;
}

TGadget::TGadget(plat::TComponent* owner) : TComponent(owner), inner_(std::make_unique<TInner>()) {}
TGadget::~TGadget() = default;

void TGadget::SetCount(int value) {
  Log(Name(), "Count", value);
  count_ = value;
}

void TGadget::SetLevel(std::int8_t value) {
  // Without the cast an int8_t would stream as a character, and a level of 65 would be logged as
  // "A".
  Log(Name(), "Level", static_cast<int>(value));
  level_ = value;
}

void TGadget::SetScale(float value) {
  Log(Name(), "Scale", value);
  scale_ = value;
}

void TGadget::SetActive(bool value) {
  Log(Name(), "Active", value);
  active_ = value;
}

void TGadget::SetShape(TShape value) {
  // TShape is based on unsigned char and would also stream as a character; shSphere is logged as
  // 1.
  Log(Name(), "Shape", static_cast<int>(value));
  shape_ = value;
}

void TGadget::SetShade(plat::TColor value) {
  Log(Name(), "Shade", static_cast<std::uint32_t>(value));
  shade_ = value;
}

void TGadget::SetTitle(const std::string& value) {
  Log(Name(), "Title", value);
  title_ = value;
}

void TGadget::SetMarks(unsigned value) {
  Log(Name(), "Marks", value);
  marks_ = value;
}

void TGadget::SetPartner(TGadget* value) {
  // The partner is not owned. It is logged by name, or as "nil" when the reference is cleared.
  Log(Name(), "Partner", NameOf(value));
  partner_ = value;
}

void TGadget::SetOnPing(plat::TNotifyEvent value) {
  Log(Name(), "OnPing", value.Assigned() ? "assigned" : "unassigned");
  onPing_ = value;
}

void TGadget::DefineExtraValues(plat::TFiler& filer) {
  Inherited::DefineExtraValues(filer);
  plat::DefineSingle(filer, "Scale", scale_);
  // Weight has no entry in the property table, so this is its only way into a description, whereas
  // Scale has both.
  plat::DefineSingle(filer, "Weight", weight_);
}

void TGadget::SetParentComponent(plat::TComponent* parent) {
  // The suffix records whether the parent was set during loading, as in "Gadget1.Parent=Form1
  // (loading)".
  Log(Name(), "Parent", NameOf(parent) + (IsLoading() ? " (loading)" : ""));
  parent_ = parent;
}

// The line goes to the same log as the setters, so a test can check that it comes after them.
void TGadget::Loaded() { SetterLog().push_back(Name() + ".Loaded"); }

const plat::ClassInfo& TWidget::StaticClass() {
  static constexpr plat::PropertyInfo kProperties[] = {
      plat::SingleProperty<&TWidget::Size, &TWidget::SetSize>("Size"),
  };
  static const plat::ClassInfo info = plat::DescribeClass<TWidget>("TWidget", kProperties);
  return info;
}

void TWidget::SetSize(float value) {
  Log(Name(), "Size", value);
  size_ = value;
}

// Self stands for the class being defined. Moved names its event type because its parameters
// differ from the sender-only form of Ping and Pong.
PLAT_DEFINE_CLASS(TTestForm, plat::StringProperty<&Self::Caption, &Self::SetCaption>("Caption"),
                  plat::EventProperty<&Self::OnStart, &Self::SetOnStart>("OnStart"), PLAT_FIELD(Gadget1),
                  PLAT_FIELD(Widget1), PLAT_FIELD(Wrong), PLAT_HANDLER(Ping), PLAT_HANDLER(Pong),
                  PLAT_HANDLER(Moved, plat::TMouseMoveEvent))

void TTestForm::SetCaption(std::string_view value) {
  Log(Name(), "Caption", value);
  // The assignment copies the characters, so the caption does not depend on the text that the view
  // came from.
  caption_ = value;
}

void TTestForm::SetOnStart(plat::TNotifyEvent value) {
  Log(Name(), "OnStart", value.Assigned() ? "assigned" : "unassigned");
  onStart_ = value;
}

void TTestForm::Ping(plat::TObject* sender) {
  // The cast gives null for a sender that is null or no component, and the call is then recorded
  // as "Ping(nil)".
  calls.push_back("Ping(" + NameOf(dynamic_cast<plat::TComponent*>(sender)) + ")");
}

void TTestForm::Pong(plat::TObject* sender) {
  calls.push_back("Pong(" + NameOf(dynamic_cast<plat::TComponent*>(sender)) + ")");
}

void TTestForm::Moved(plat::TObject* /*sender*/, plat::TShiftState /*shift*/, int x, int y) {
  calls.push_back("Moved(" + std::to_string(x) + "," + std::to_string(y) + ")");
}

void TTestForm::Loaded() { SetterLog().push_back(Name() + ".Loaded"); }

}  // namespace persistence_test

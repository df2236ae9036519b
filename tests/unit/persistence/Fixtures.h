// Small classes for the persistence tests: a component with a persisted property of every
// kind, owned objects nested two deep, extra values, a reference, and a form with fields and
// handlers. Every setter appends "Object.Property=value" to SetterLog().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Types.h"

namespace persistence_test {

std::vector<std::string>& SetterLog();

enum TShape : unsigned char { shCube, shSphere, shCone };
extern const plat::EnumType kShapeType;
enum TMark : unsigned char { mkFirst, mkSecond, mkThird };
extern const plat::EnumType kMarkType;

class TTint : public plat::TPersistent {
  PLAT_CLASS(TTint, plat::TPersistent)

 public:
  [[nodiscard]] plat::TColor Color() const { return color_; }
  void SetColor(plat::TColor value);

 private:
  plat::TColor color_ = plat::clBlack;
};

// Two singles, written again as extra values, and an owned TTint.
class TInner : public plat::TPersistent {
  PLAT_CLASS(TInner, plat::TPersistent)

 public:
  TInner();
  ~TInner() override;
  [[nodiscard]] float X() const { return x_; }
  void SetX(float value);
  [[nodiscard]] float Y() const { return y_; }
  void SetY(float value);
  [[nodiscard]] TTint* Tint() const { return tint_.get(); }
  void DefineExtraValues(plat::TFiler& filer) override;

 private:
  float x_ = 0;
  float y_ = 0;
  std::unique_ptr<TTint> tint_;
};

class TGadget : public plat::TComponent {
  PLAT_CLASS(TGadget, plat::TComponent)

 public:
  explicit TGadget(plat::TComponent* owner);
  ~TGadget() override;

  [[nodiscard]] int Count() const { return count_; }
  void SetCount(int value);
  [[nodiscard]] std::int8_t Level() const { return level_; }
  void SetLevel(std::int8_t value);
  [[nodiscard]] float Scale() const { return scale_; }
  void SetScale(float value);
  [[nodiscard]] bool Active() const { return active_; }
  void SetActive(bool value);
  [[nodiscard]] TShape Shape() const { return shape_; }
  void SetShape(TShape value);
  [[nodiscard]] plat::TColor Shade() const { return shade_; }
  void SetShade(plat::TColor value);
  [[nodiscard]] const std::string& Title() const { return title_; }
  void SetTitle(const std::string& value);
  [[nodiscard]] unsigned Marks() const { return marks_; }
  void SetMarks(unsigned value);
  [[nodiscard]] TInner* Inner() const { return inner_.get(); }
  [[nodiscard]] TGadget* Partner() const { return partner_; }
  void SetPartner(TGadget* value);
  [[nodiscard]] plat::TNotifyEvent OnPing() const { return onPing_; }
  void SetOnPing(plat::TNotifyEvent value);
  // An extra value only, with no property behind it.
  [[nodiscard]] float Weight() const { return weight_; }
  void SetWeightDirectly(float value) { weight_ = value; }

  void DefineExtraValues(plat::TFiler& filer) override;
  [[nodiscard]] plat::TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(plat::TComponent* parent) override;

 protected:
  void Loaded() override;

 private:
  int count_ = 0;
  std::int8_t level_ = 0;
  float scale_ = 0;
  bool active_ = false;
  TShape shape_ = shCube;
  plat::TColor shade_ = plat::clBlack;
  std::string title_;
  unsigned marks_ = 0;
  std::unique_ptr<TInner> inner_;
  TGadget* partner_ = nullptr;
  plat::TNotifyEvent onPing_;
  float weight_ = 0;
  plat::TComponent* parent_ = nullptr;
};

// Not registered: a description finds it through the form's field of this class only.
class TWidget : public plat::TComponent {
  PLAT_CLASS(TWidget, plat::TComponent)

 public:
  explicit TWidget(plat::TComponent* owner) : TComponent(owner) {}
  [[nodiscard]] float Size() const { return size_; }
  void SetSize(float value);

 private:
  float size_ = 0;
};

class TTestForm : public plat::TComponent {
  PLAT_CLASS(TTestForm, plat::TComponent)

 public:
  explicit TTestForm(plat::TComponent* owner) : TComponent(owner) {}

  [[nodiscard]] const std::string& Caption() const { return caption_; }
  void SetCaption(std::string_view value);
  [[nodiscard]] plat::TNotifyEvent OnStart() const { return onStart_; }
  void SetOnStart(plat::TNotifyEvent value);

  void Ping(plat::TObject* sender);
  void Pong(plat::TObject* sender);
  void Moved(plat::TObject* sender, plat::TShiftState shift, int x, int y);

  // Filled by name when a description is read.
  TGadget* Gadget1 = nullptr;
  TWidget* Widget1 = nullptr;
  TTestForm* Wrong = nullptr;

  std::vector<std::string> calls;  // the handlers called, as "Ping(Gadget1)"

 protected:
  void Loaded() override;

 private:
  std::string caption_;
  plat::TNotifyEvent onStart_;
};

}  // namespace persistence_test

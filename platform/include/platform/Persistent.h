// The roots of the class tree: TObject, with its run-time class description, and TPersistent,
// the base of everything that a window description can carry.
#pragma once

#include "platform/ClassInfo.h"
#include "platform/Export.h"

namespace plat {

class TFiler;

// The root of every class with a run-time class description.
class OGLSCENE_API TObject {
 public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;

  // The description of the class; PLAT_CLASS declares one for each class.
  static const ClassInfo& StaticClass();
  // The description of the object's own class.
  [[nodiscard]] virtual const ClassInfo& ClassType() const { return StaticClass(); }
  // Whether the object's class is `cls` or derives from it.
  [[nodiscard]] bool InheritsFrom(const ClassInfo& cls) const { return ClassType().InheritsFrom(cls); }
};

// The base of everything a window description can carry: it can be copied and can define
// extra values.
class OGLSCENE_API TPersistent : public TObject {
  PLAT_CLASS(TPersistent, TObject)

 public:
  // Copies this object's values into `target`; the base knows no class and raises EConvertError.
  virtual void CopyTo(TPersistent* target) const;
  // Registers values that the property table does not describe (TFiler::DefineProperty).
  virtual void DefineExtraValues(TFiler& filer);
  // Copies `source`'s values into this object; the base hands over to source->CopyTo.
  virtual void CopyFrom(const TPersistent* source);
};

}  // namespace plat

// ReadDescription: applies a parsed description to a form. Objects are created, named,
// bound to their fields and parented before their settings run through the setters;
// references wait until every entry has been applied.
#include <limits>
#include <string>
#include <vector>

#include "DescriptionParser.h"
#include "ReadErrors.h"
#include "ValueConversion.h"
#include "platform/Component.h"
#include "platform/Description.h"
#include "platform/Exceptions.h"
#include "platform/Filer.h"

namespace plat {
namespace {

using persistence::Entry;
using persistence::ReadErrorMessage;
using persistence::Setting;
using persistence::SettingError;
using persistence::Value;

// Runs the reader of the extra value whose name matches, without regard to case.
class ExtraValueReader final : public TReader {
 public:
  // Keeps a view and a reference, so the name and the value must outlive the reader.
  ExtraValueReader(std::string_view name, const Value& value) : name_(name), value_(value) {}

  void DefineProperty(std::string_view name, const ReaderProc& reader, const WriterProc& /*writer*/,
                      bool /*hasData*/) override {
    // The first match wins and later ones are ignored. A value declared without a reader does not
    // count as a match, so the setting ends up as an unknown property.
    if (matched_ || !reader || !SameName(name, name_)) return;
    matched_ = true;
    // The callback asks for the value through ReadSingle or ReadInteger, so the class that
    // declares the extra value picks the conversion.
    reader(*this);
  }
  float ReadSingle() override { return persistence::ToSingle(value_); }
  std::int32_t ReadInteger() override {
    // The conversion is given the 32-bit limits, on which the narrowing cast relies.
    return static_cast<std::int32_t>(persistence::ToInteger(value_, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
  }

  [[nodiscard]] bool Matched() const { return matched_; }

 private:
  std::string_view name_;
  const Value& value_;
  bool matched_ = false;
};

// A reference setting, applied once every entry has been read.
struct NotedReference {
  // The holder of the property, which may be an object inside a component when the path was
  // dotted.
  TPersistent* object;
  const PropertyInfo* property;
  // Kept as a name, since the object it means may come later in the text.
  std::string referent;
  persistence::LineNumber line;
  std::string entry;
  std::string setting;
};

class DescriptionApplier {
 public:
  DescriptionApplier(TComponent& root, std::string_view source) : root_(root), source_(source) {}

  void Apply(const Entry& rootEntry) {
    // Checked before anything else, so a description for another class leaves the root as it was.
    if (!SameName(rootEntry.className, root_.ClassType().name)) {
      Fail(rootEntry.line, rootEntry.name, "",
           "class " + rootEntry.className + " found where " + std::string(root_.ClassType().name) + " was expected");
    }
    root_.BeginLoading();
    read_.push_back(&root_);
    if (root_.Name() != rootEntry.name) Rename(root_, rootEntry);
    ApplySettings(root_, rootEntry);
    ApplyChildren(rootEntry, root_);
    ResolveReferences();
    // Comes last, so that each object ends loading with its references already set and all the
    // others read.
    for (TComponent* object : read_) object->EndLoading();
  }

 private:
  // A child is finished, with everything below it, before its next sibling is created. The
  // recursion is as deep as the entries nest, which the parser limits to kMaxNesting.
  void ApplyChildren(const Entry& entry, TComponent& parent) {
    for (const Entry& childEntry : entry.children) {
      TComponent& child = CreateChild(childEntry);
      child.SetParentComponent(&parent);
      ApplySettings(child, childEntry);
      ApplyChildren(childEntry, child);
    }
  }

  // Owned by the root from its construction on, so that a later error leaks nothing.
  TComponent& CreateChild(const Entry& entry) {
    const ClassInfo* cls = FindEntryClass(entry.className);
    if (cls == nullptr) Fail(entry.line, entry.name, "", "unknown class " + entry.className);
    if (cls->createComponent == nullptr) {
      Fail(entry.line, entry.name, "", "class " + entry.className + " cannot be created");
    }
    TComponent& child = *cls->createComponent(&root_);
    // Loading begins before the name, parent or settings are given, so that the object can tell
    // them from later changes.
    child.BeginLoading();
    read_.push_back(&child);
    Rename(child, entry);
    // Fields are looked up in the root's class however deep the entry is nested. An entry without
    // a matching field is no error; it is just not bound.
    if (const FieldInfo* field = root_.ClassType().FindField(entry.name)) {
      const ClassInfo& fieldClass = field->fieldClass();
      // Tested before set, which receives a plain TComponent pointer whatever the class of the
      // field.
      if (!child.InheritsFrom(fieldClass)) {
        Fail(entry.line, entry.name, "",
             "field " + std::string(field->name) + " is of class " + std::string(fieldClass.name) + ", not " +
                 entry.className);
      }
      field->set(root_, &child);
    }
    return child;
  }

  // The global registry first, then the classes of the root's fields.
  const ClassInfo* FindEntryClass(std::string_view name) const {
    if (const ClassInfo* cls = FindClass(name)) return cls;
    // Climbs from the root's class through its ancestors, so a class that is not registered can
    // still be found when an inherited field has it.
    for (const ClassInfo* owner = &root_.ClassType(); owner != nullptr; owner = owner->parent) {
      for (const FieldInfo& field : owner->fields) {
        const ClassInfo& cls = field.fieldClass();
        if (SameName(cls.name, name)) return &cls;
      }
    }
    return nullptr;
  }

  void Rename(TComponent& object, const Entry& entry) {
    try {
      object.SetName(entry.name);
    } catch (const Exception& error) {
      // Raises the message again with the source, line and entry, which SetName does not know.
      Fail(entry.line, entry.name, "", error.what());
    }
  }

  void ApplySettings(TComponent& object, const Entry& entry) {
    for (const Setting& setting : entry.settings) {
      try {
        ApplySetting(object, entry, setting);
      } catch (const SettingError& error) {
        Fail(setting.line, entry.name, setting.name, error.what());
      }
    }
  }

  // "A.B.C": A and B are owned objects, C a persisted property of B's object or, failing
  // that, one of its extra values.
  void ApplySetting(TComponent& object, const Entry& entry, const Setting& setting) {
    TPersistent* target = &object;
    std::string_view path = setting.name;
    // For "Font.Color" the dot is at 4: "Font" is looked up and becomes the target, then 5
    // characters are dropped and "Color" is left. The lexer accepts a dot only before a letter, so
    // no step is empty.
    for (auto dot = path.find('.'); dot != std::string_view::npos; dot = path.find('.')) {
      const std::string_view step = path.substr(0, dot);
      const PropertyInfo* property = target->ClassType().FindProperty(step);
      if (property == nullptr) throw SettingError("unknown property");
      if (property->kind != PropertyKind::Object) throw SettingError(std::string(step) + " is not an object");
      target = property->getObject(*target);
      if (target == nullptr) throw SettingError(std::string(step) + " is not assigned");
      path.remove_prefix(dot + 1);
    }
    // A persisted property hides an extra value of the same name.
    if (const PropertyInfo* property = target->ClassType().FindProperty(path)) {
      ApplyProperty(*target, *property, entry, setting);
      return;
    }
    ExtraValueReader reader(path, setting.value);
    target->DefineExtraValues(reader);
    if (!reader.Matched()) throw SettingError("unknown property");
  }

  void ApplyProperty(TPersistent& target, const PropertyInfo& property, const Entry& entry, const Setting& setting) {
    const Value& value = setting.value;
    switch (property.kind) {
      case PropertyKind::Single:
        property.setSingle(target, persistence::ToSingle(value));
        break;
      case PropertyKind::String:
        property.setString(target, persistence::ToString(value));
        break;
      case PropertyKind::Event:
        // Can be bound at once, since handlers belong to the root's class and do not depend on
        // what has been read.
        property.setEvent(target, BindHandler(persistence::ToIdentifier(value), property));
        break;
      case PropertyKind::Reference:
        // The value is converted now, so that one of the wrong kind fails with its own setting;
        // only the lookup of the object waits.
        references_.push_back({&target, &property, std::string(persistence::ToIdentifier(value)), setting.line,
                               entry.name, setting.name});
        break;
      case PropertyKind::Object:
        // Reached when a path stops at the object itself, as in "Font = 5", rather than at one of
        // its properties.
        throw SettingError("an object takes no value of its own");
      default:
        property.setOrdinal(target, persistence::ToOrdinal(value, property));
        break;
    }
  }

  ErasedEvent BindHandler(std::string_view name, const PropertyInfo& property) {
    // Searched in the root's class and bound to the root, whichever object has the event.
    const HandlerInfo* handler = root_.ClassType().FindHandler(name);
    if (handler == nullptr) throw SettingError("unknown handler " + std::string(name));
    // setEvent takes an ErasedEvent whatever the signature, so a mismatch has to be caught here.
    if (handler->eventSignature != property.eventSignature) {
      throw SettingError("handler " + std::string(name) + " does not fit the event");
    }
    return handler->bind(root_);
  }

  // In noting order. A name that names no component, or one of another class, cannot be
  // applied: an error, as for every other setting, rather than an empty reference.
  void ResolveReferences() {
    for (const NotedReference& noted : references_) {
      TComponent* referent = FindReferent(noted.referent);
      if (referent == nullptr) Fail(noted.line, noted.entry, noted.setting, "no component named " + noted.referent);
      const ClassInfo& wanted = noted.property->referenceClass();
      if (!referent->InheritsFrom(wanted)) {
        Fail(noted.line, noted.entry, noted.setting, noted.referent + " is not a " + std::string(wanted.name));
      }
      noted.property->setReference(*noted.object, referent);
    }
  }

  // A component the root owns, or the root itself.
  TComponent* FindReferent(std::string_view name) const {
    if (TComponent* owned = root_.FindComponent(name)) return owned;
    return SameName(root_.Name(), name) ? &root_ : nullptr;
  }

  [[noreturn]] void Fail(persistence::LineNumber line, std::string_view entry, std::string_view setting,
                         const std::string& message) {
    throw EReadError(ReadErrorMessage(source_, line, entry, setting, message));
  }

  TComponent& root_;
  // Only a view: the source name must live as long as the applier.
  std::string_view source_;
  std::vector<TComponent*> read_;  // in reading order, the root first
  std::vector<NotedReference> references_;
};

}  // namespace

void ReadDescription(TComponent& root, std::string_view text, std::string_view sourceName) {
  // The whole text is parsed before the root is touched. An error found later, while applying,
  // leaves in place what was applied before it.
  const Entry rootEntry = persistence::ParseDescription(text, sourceName);
  DescriptionApplier(root, sourceName).Apply(rootEntry);
}

}  // namespace plat

// WriteDescription: an object's persisted properties (inherited first), its extra values,
// then the components nested under it, two spaces deeper per level.
#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ValueFormat.h"
#include "platform/Component.h"
#include "platform/Description.h"
#include "platform/Filer.h"

namespace plat {
namespace {

using persistence::FormatColor;
using persistence::FormatIdentifier;
using persistence::FormatSet;
using persistence::FormatSingle;
using persistence::FormatString;

// Declaration order, inherited entries first; a redeclared property keeps its ancestor's place.
std::vector<const PropertyInfo*> WriteOrder(const ClassInfo& cls) {
  std::vector<const PropertyInfo*> order;
  if (cls.parent != nullptr) order = WriteOrder(*cls.parent);
  for (const PropertyInfo& property : cls.properties) {
    const auto same = std::find_if(order.begin(), order.end(),
                                   [&](const PropertyInfo* p) { return SameName(p->name, property.name); });
    if (same != order.end()) {
      *same = &property;
    } else {
      order.push_back(&property);
    }
  }
  return order;
}

class DescriptionWriter {
 public:
  explicit DescriptionWriter(const TComponent& root) : root_(root) {}

  std::string Write() {
    // One pass over the owned components, in creation order, finds every entry's nested ones.
    for (const TComponent* child : root_.Components()) nested_[NestingParent(*child)].push_back(child);
    WriteEntry(root_, 0);
    return std::move(text_);
  }

  void Line(int depth, std::string_view name, std::string_view value) {
    text_.append(static_cast<std::size_t>(depth) * 2, ' ');
    text_ += name;
    text_ += " = ";
    text_ += value;
    text_ += '\n';
  }

 private:
  void WriteEntry(const TComponent& object, int depth) {
    const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
    text_ += indent + "object " + object.Name() + ": " + std::string(object.ClassType().name) + "\n";
    WriteValues(object, "", depth + 1);
    if (const auto nested = nested_.find(&object); nested != nested_.end()) {
      for (const TComponent* child : nested->second) WriteEntry(*child, depth + 1);
    }
    text_ += indent + "end\n";
  }

  // The entry that `child` is written under: its parent component, or the root for one
  // without a parent. One whose parent is not written is not written either.
  [[nodiscard]] const TComponent* NestingParent(const TComponent& child) const {
    const TComponent* parent = child.GetParentComponent();
    return parent == nullptr ? &root_ : parent;
  }

  // Each class's write order, worked out once per description.
  const std::vector<const PropertyInfo*>& CachedWriteOrder(const ClassInfo& cls) {
    auto [entry, added] = writeOrders_.try_emplace(&cls);
    if (added) entry->second = WriteOrder(cls);
    return entry->second;
  }

  void WriteValues(const TPersistent& object, const std::string& prefix, int depth);

  void WriteProperty(const TPersistent& object, const PropertyInfo& property, const std::string& prefix, int depth) {
    if (property.isStored != nullptr && !property.isStored(object)) return;
    if (property.kind == PropertyKind::Object) {
      if (const TPersistent* nested = property.getObject(object)) {
        WriteValues(*nested, prefix + std::string(property.name) + ".", depth);
      }
      return;
    }
    if (const auto value = PropertyText(object, property)) Line(depth, prefix + std::string(property.name), *value);
  }

  // The property's value as text, or nothing when it is not to be written.
  std::optional<std::string> PropertyText(const TPersistent& object, const PropertyInfo& property) {
    switch (property.kind) {
      case PropertyKind::Single: {
        const float value = property.getSingle(object);
        if (value == 0) return std::nullopt;
        return FormatSingle(value);
      }
      case PropertyKind::String: {
        std::string value = property.getString(object);
        if (value.empty()) return std::nullopt;
        return FormatString(value);
      }
      case PropertyKind::Reference: {
        const TComponent* referent = property.getReference(object);
        if (referent == nullptr || referent->Name().empty()) return std::nullopt;
        return referent->Name();
      }
      case PropertyKind::Event:
        return HandlerName(property.getEvent(object), property.eventSignature);
      default:
        return OrdinalText(object, property);
    }
  }

  std::optional<std::string> OrdinalText(const TPersistent& object, const PropertyInfo& property) {
    const std::int64_t value = property.getOrdinal(object);
    if (property.storageDefault && value == *property.storageDefault) return std::nullopt;
    switch (property.kind) {
      case PropertyKind::Boolean:
      case PropertyKind::Enumeration:
        return FormatIdentifier(value, *property.enumType);
      case PropertyKind::Color:
        return FormatColor(value);
      case PropertyKind::Set:
        return FormatSet(value, *property.enumType);
      default:
        return std::to_string(value);
    }
  }

  // The root's handler that binds to exactly this event, searched from the root's class up.
  std::optional<std::string> HandlerName(ErasedEvent event, const void* signature) {
    if (event.code == nullptr) return std::nullopt;
    auto& root = const_cast<TComponent&>(root_);  // binding reads the root's address only
    for (const ClassInfo* cls = &root_.ClassType(); cls != nullptr; cls = cls->parent) {
      for (const HandlerInfo& handler : cls->handlers) {
        if (handler.eventSignature == signature && handler.bind(root) == event) return std::string(handler.name);
      }
    }
    return std::nullopt;
  }

  const TComponent& root_;
  std::string text_;
  std::unordered_map<const TComponent*, std::vector<const TComponent*>> nested_;
  std::unordered_map<const ClassInfo*, std::vector<const PropertyInfo*>> writeOrders_;
};

// Hands each extra value that has data to its writer, which writes it as one setting line.
class ExtraValueWriter final : public TWriter {
 public:
  ExtraValueWriter(DescriptionWriter& description, const std::string& prefix, int depth)
      : description_(description), prefix_(prefix), depth_(depth) {}

  void DefineProperty(std::string_view name, const ReaderProc& /*reader*/, const WriterProc& writer,
                      bool hasData) override {
    if (!hasData || !writer) return;
    name_ = prefix_ + std::string(name);
    writer(*this);
  }
  void WriteSingle(float value) override { description_.Line(depth_, name_, FormatSingle(value)); }
  void WriteInteger(std::int32_t value) override { description_.Line(depth_, name_, std::to_string(value)); }

 private:
  DescriptionWriter& description_;
  const std::string& prefix_;
  int depth_;
  std::string name_;
};

void DescriptionWriter::WriteValues(const TPersistent& object, const std::string& prefix, int depth) {
  for (const PropertyInfo* property : CachedWriteOrder(object.ClassType())) {
    WriteProperty(object, *property, prefix, depth);
  }
  ExtraValueWriter writer(*this, prefix, depth);
  // Registering extra values leaves the object as it is; the hook is shared with reading.
  const_cast<TPersistent&>(object).DefineExtraValues(writer);
}

}  // namespace

std::string WriteDescription(const TComponent& root) { return DescriptionWriter(root).Write(); }

}  // namespace plat

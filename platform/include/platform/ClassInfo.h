// Run-time class descriptions: the property table that each class declares beside itself,
// and, for forms, the tables of component fields and handlers that a description binds by
// name. The persistence mechanism walks these tables to read and write objects.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/Event.h"
#include "platform/Export.h"

namespace plat {

class TObject;
class TPersistent;
class TComponent;

// What a property holds, which decides how a description writes and reads it.
enum class PropertyKind : unsigned char {
  Integer,      // a 32-bit integer
  Single,       // a 32-bit float; written only when not zero
  Boolean,      // False / True
  Enumeration,  // one byte, written as the identifier of its ordinal
  Color,        // a TColor, written as a colour name or a number
  String,       // written only when not empty
  Set,          // a bit set of an enumeration, written as [a, b]
  Object,       // an owned persistent object, written as its own values under a dotted prefix
  Reference,    // a reference to another component of the form, written as its name
  Event,        // a bound method, written as the name of the form's handler
};

// The identifiers of an enumeration, ordinal = index.
struct OGLSCENE_API EnumType {
  std::string_view name;                          // the type's name, for the messages of a reader
  std::span<const std::string_view> identifiers;  // matched without regard to case
};

// The identifiers of a bool, ordinal 0 for false.
// @{
inline constexpr std::string_view kBooleanIdentifiers[] = {"False", "True"};
inline constexpr EnumType kBooleanType{"Boolean", kBooleanIdentifiers};
// @}

struct ClassInfo;

// One entry of a property table. Built by the *Property helpers below, never by hand: each
// takes the class's getter and setter as template arguments (&Self::Color, &Self::SetColor)
// and the property's name in a description.
struct OGLSCENE_API PropertyInfo {
  std::string_view name;                       // matched without regard to case
  PropertyKind kind = PropertyKind::Integer;   // what the property holds
  const EnumType* enumType = nullptr;          // Boolean, Enumeration and Set
  std::optional<std::int64_t> storageDefault;  // ordinal kinds: written only when different
  // Integer, Color: the range a reader accepts.
  // @{
  std::int64_t minValue = 0;
  std::int64_t maxValue = 0;
  // @}
  const ClassInfo& (*referenceClass)() = nullptr;  // Reference: the class a referent must have
  const void* eventSignature = nullptr;            // Event: identifies the TEvent type
  // When set, the property is written only while this answers true (as well as the
  // storage-default rule); reading is not affected.
  bool (*isStored)(const TPersistent&) = nullptr;

  // The accessors of the property's kind, which call the class's getter and setter; an
  // Object has a getter only, and the other kinds' stay null.
  // @{
  std::int64_t (*getOrdinal)(const TPersistent&) = nullptr;
  void (*setOrdinal)(TPersistent&, std::int64_t) = nullptr;
  float (*getSingle)(const TPersistent&) = nullptr;
  void (*setSingle)(TPersistent&, float) = nullptr;
  std::string (*getString)(const TPersistent&) = nullptr;
  void (*setString)(TPersistent&, std::string_view) = nullptr;
  TPersistent* (*getObject)(const TPersistent&) = nullptr;
  TComponent* (*getReference)(const TPersistent&) = nullptr;
  void (*setReference)(TPersistent&, TComponent*) = nullptr;
  ErasedEvent (*getEvent)(const TPersistent&) = nullptr;
  void (*setEvent)(TPersistent&, ErasedEvent) = nullptr;
  // @}
};

// A component field of a form, filled with the object of that name when a description is read.
struct OGLSCENE_API FieldInfo {
  std::string_view name;                             // the component's name, without regard to case
  const ClassInfo& (*fieldClass)();                  // the class the object must have
  void (*set)(TComponent& form, TComponent* value);  // stores the object in the form's field
};

// A handler of a form that a description binds by name.
struct OGLSCENE_API HandlerInfo {
  std::string_view name;                  // the method's name, without regard to case
  const void* eventSignature;             // identifies the TEvent type; only an event of that type binds it
  ErasedEvent (*bind)(TComponent& form);  // the method bound to `form`
};

// The run-time description of a class, which PLAT_CLASS declares and PLAT_DEFINE_CLASS
// defines: its name, its parent's, its property table and, for a form, its component fields
// and handlers. The persistence mechanism creates objects by class name through it.
struct OGLSCENE_API ClassInfo {
  std::string_view name;                       // the class's name, as descriptions give it
  const ClassInfo* parent = nullptr;           // nullptr for TObject alone
  std::span<const PropertyInfo> properties{};  // this class's own, in declaration order
  // Make an object of the class: a component, owned by `owner`, for a component class with a
  // constructor taking its owner; another persistent object for a default-constructible class.
  // Null for an abstract class and for a class that has no such constructor.
  // @{
  TComponent* (*createComponent)(TComponent* owner) = nullptr;
  TPersistent* (*createPersistent)() = nullptr;
  // @}
  // A form's component fields and handlers, this class's own.
  // @{
  std::span<const FieldInfo> fields{};
  std::span<const HandlerInfo> handlers{};
  // @}
  // A form class whose instances are read from a registered description: creating one
  // without a description is an error. Not inherited.
  bool readFromDescription = false;

  // Whether this is `other` or a descendant of it.
  [[nodiscard]] bool InheritsFrom(const ClassInfo& other) const;
  // Look a property, a component field or a handler up among this class's and its
  // ancestors', without regard to case; the nearest class's wins. nullptr when none has it.
  // @{
  [[nodiscard]] const PropertyInfo* FindProperty(std::string_view name) const;
  [[nodiscard]] const FieldInfo* FindField(std::string_view name) const;
  [[nodiscard]] const HandlerInfo* FindHandler(std::string_view name) const;
  // @}
};

// Compares names as the persistence mechanism does: without regard to ASCII case.
OGLSCENE_API bool SameName(std::string_view a, std::string_view b);

// Declares the class's run-time description; put it first in the class body, and define the
// description with PLAT_DEFINE_CLASS (or by hand, with DescribeClass).
#define PLAT_CLASS(Self, Base)                                                  \
 public:                                                                        \
  using Inherited = Base;                                                       \
  static const ::plat::ClassInfo& StaticClass();                                \
  const ::plat::ClassInfo& ClassType() const override { return StaticClass(); } \
                                                                                \
 private:

namespace detail {

template <class M>
struct Member;
template <class C, class R>
struct Member<R (C::*)() const> {
  using Class = C;
  using Value = R;
};
template <class C, class A>
struct Member<void (C::*)(A)> {
  using Class = C;
  using Value = A;
};

template <auto Getter>
using ClassOf = typename Member<decltype(Getter)>::Class;
template <auto Getter>
using ValueOf = std::remove_cvref_t<typename Member<decltype(Getter)>::Value>;

template <class T>
OGLSCENE_API inline constexpr char kEventSignatureTag = 0;

template <auto Getter, auto Setter>
constexpr void SetOrdinalAccess(PropertyInfo& p) {
  using C = ClassOf<Getter>;
  using V = ValueOf<Getter>;
  p.getOrdinal = [](const TPersistent& o) { return static_cast<std::int64_t>((static_cast<const C&>(o).*Getter)()); };
  p.setOrdinal = [](TPersistent& o, std::int64_t v) { (static_cast<ClassOf<Setter>&>(o).*Setter)(static_cast<V>(v)); };
}

}  // namespace detail

// An integer of any integral type; a reader accepts the range of the getter's type.
template <auto Getter, auto Setter>
constexpr PropertyInfo IntegerProperty(std::string_view name,
                                       std::optional<std::int64_t> storageDefault = std::nullopt) {
  using V = detail::ValueOf<Getter>;
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Integer;
  p.storageDefault = storageDefault;
  p.minValue = static_cast<std::int64_t>(std::numeric_limits<V>::min());
  p.maxValue = static_cast<std::int64_t>(std::numeric_limits<V>::max());
  detail::SetOrdinalAccess<Getter, Setter>(p);
  return p;
}

// A bool, written False or True.
template <auto Getter, auto Setter>
constexpr PropertyInfo BooleanProperty(std::string_view name, std::optional<bool> storageDefault = std::nullopt) {
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Boolean;
  p.enumType = &kBooleanType;
  if (storageDefault) p.storageDefault = *storageDefault ? 1 : 0;
  detail::SetOrdinalAccess<Getter, Setter>(p);
  return p;
}

// An enumeration of `type`, written as the identifier of its ordinal.
template <auto Getter, auto Setter>
constexpr PropertyInfo EnumProperty(std::string_view name, const EnumType& type,
                                    std::optional<detail::ValueOf<Getter>> storageDefault = std::nullopt) {
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Enumeration;
  p.enumType = &type;
  if (storageDefault) p.storageDefault = static_cast<std::int64_t>(*storageDefault);
  detail::SetOrdinalAccess<Getter, Setter>(p);
  return p;
}

// A set of the enumeration `elements`, bit n for ordinal n, written as [a, b].
template <auto Getter, auto Setter>
constexpr PropertyInfo SetProperty(std::string_view name, const EnumType& elements,
                                   std::optional<std::int64_t> storageDefault = std::nullopt) {
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Set;
  p.enumType = &elements;
  p.storageDefault = storageDefault;
  detail::SetOrdinalAccess<Getter, Setter>(p);
  return p;
}

// A TColor, written as its colour name where it has one, or else as $ and eight hex digits;
// a reader takes either, a number from 0 to 0xFFFFFFFF.
template <auto Getter, auto Setter>
constexpr PropertyInfo ColorProperty(std::string_view name, std::optional<std::int64_t> storageDefault = std::nullopt) {
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Color;
  p.storageDefault = storageDefault;
  p.minValue = 0;
  p.maxValue = 0xFFFFFFFF;
  detail::SetOrdinalAccess<Getter, Setter>(p);
  return p;
}

// A float, written only when not zero (DefineSingle writes a value always).
template <auto Getter, auto Setter>
constexpr PropertyInfo SingleProperty(std::string_view name) {
  using C = detail::ClassOf<Getter>;
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Single;
  p.getSingle = [](const TPersistent& o) { return (static_cast<const C&>(o).*Getter)(); };
  p.setSingle = [](TPersistent& o, float v) { (static_cast<detail::ClassOf<Setter>&>(o).*Setter)(v); };
  return p;
}

// A string, written only when not empty.
template <auto Getter, auto Setter>
constexpr PropertyInfo StringProperty(std::string_view name) {
  using C = detail::ClassOf<Getter>;
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::String;
  p.getString = [](const TPersistent& o) { return std::string((static_cast<const C&>(o).*Getter)()); };
  // The setter may take a std::string_view or a std::string.
  p.setString = [](TPersistent& o, std::string_view v) {
    (static_cast<detail::ClassOf<Setter>&>(o).*Setter)(detail::ValueOf<Setter>(v));
  };
  return p;
}

// An owned object: reading a dotted name goes into the object that the getter returns.
template <auto Getter>
constexpr PropertyInfo ObjectProperty(std::string_view name) {
  using C = detail::ClassOf<Getter>;
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Object;
  p.getObject = [](const TPersistent& o) -> TPersistent* { return (static_cast<const C&>(o).*Getter)(); };
  return p;
}

// A pointer to another component of the form, written as that component's name (and not at
// all while it has none). A reader sets it once every entry has been read, and refuses a
// component of another class than the pointer's.
template <auto Getter, auto Setter>
constexpr PropertyInfo ReferenceProperty(std::string_view name) {
  using C = detail::ClassOf<Getter>;
  using Target = std::remove_pointer_t<detail::ValueOf<Getter>>;
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Reference;
  p.referenceClass = &Target::StaticClass;
  p.getReference = [](const TPersistent& o) -> TComponent* { return (static_cast<const C&>(o).*Getter)(); };
  p.setReference = [](TPersistent& o, TComponent* v) {
    (static_cast<detail::ClassOf<Setter>&>(o).*Setter)(static_cast<Target*>(v));
  };
  return p;
}

// An event (a TEvent type), written as the name of the form's handler bound to it; a reader
// binds only a handler declared with the same event type.
template <auto Getter, auto Setter>
constexpr PropertyInfo EventProperty(std::string_view name) {
  using C = detail::ClassOf<Getter>;
  using E = detail::ValueOf<Getter>;
  PropertyInfo p{};
  p.name = name;
  p.kind = PropertyKind::Event;
  p.eventSignature = &detail::kEventSignatureTag<E>;
  p.getEvent = [](const TPersistent& o) { return (static_cast<const C&>(o).*Getter)().Erased(); };
  p.setEvent = [](TPersistent& o, ErasedEvent e) {
    (static_cast<detail::ClassOf<Setter>&>(o).*Setter)(E::FromErased(e));
  };
  return p;
}

namespace detail {
template <class M>
struct FieldMember;
template <class C, class T>
struct FieldMember<T * C::*> {
  using Form = C;
  using Target = T;
};
template <class M>
struct HandlerClass;
template <class C, class... A>
struct HandlerClass<void (C::*)(A...)> {
  using Class = C;
};
}  // namespace detail

// `property` written only while `Stored` of its class answers true.
template <auto Stored>
constexpr PropertyInfo StoredWhen(PropertyInfo property) {
  using C = detail::ClassOf<Stored>;
  property.isStored = [](const TPersistent& o) { return (static_cast<const C&>(o).*Stored)(); };
  return property;
}

// A form's component field `Member` (a pointer to a component class) under `name`.
template <auto Member>
constexpr FieldInfo ComponentField(std::string_view name) {
  using F = detail::FieldMember<decltype(Member)>;
  return FieldInfo{name, &F::Target::StaticClass, [](TComponent& form, TComponent* value) {
                     static_cast<typename F::Form&>(form).*Member = static_cast<typename F::Target*>(value);
                   }};
}

// A form's handler `Method` under `name`, of event type `E` (TNotifyEvent by default).
template <auto Method, class E = TNotifyEvent>
constexpr HandlerInfo Handler(std::string_view name) {
  using C = typename detail::HandlerClass<decltype(Method)>::Class;
  return HandlerInfo{name, &detail::kEventSignatureTag<E>,
                     [](TComponent& form) { return E::template Bind<Method>(static_cast<C*>(&form)).Erased(); }};
}

// Builds the description of class T from its tables.
template <class T>
ClassInfo DescribeClass(std::string_view name, std::span<const PropertyInfo> properties,
                        std::span<const FieldInfo> fields = {}, std::span<const HandlerInfo> handlers = {}) {
  ClassInfo info{};
  info.name = name;
  info.parent = &T::Inherited::StaticClass();
  info.properties = properties;
  if constexpr (std::is_base_of_v<TComponent, T> && std::is_constructible_v<T, TComponent*> && !std::is_abstract_v<T>) {
    info.createComponent = [](TComponent* owner) -> TComponent* { return new T(owner); };
  }
  if constexpr (!std::is_base_of_v<TComponent, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.createPersistent = []() -> TPersistent* { return new T(); };
  }
  info.fields = fields;
  info.handlers = handlers;
  return info;
}

// --- PLAT_DEFINE_CLASS --------------------------------------------------------------------

// The type of kReadFromDescription.
struct ReadFromDescriptionMark {};
// The mark of a form class that is read from its registered description (see
// ClassInfo::readFromDescription); a form without it that has no description keeps what its
// constructor built.
inline constexpr ReadFromDescriptionMark kReadFromDescription{};

// One entry of a class description as PLAT_DEFINE_CLASS lists them: a property, a component
// field, a handler or the mark. Converts from each, so that the list needs no wrapping.
struct OGLSCENE_API ClassEntry {
  // Which of the four the entry is.
  enum class Kind : unsigned char { Property, Field, Handler, Mark };
  // An entry of each kind, converted from what the list gives.
  // @{
  constexpr ClassEntry(const PropertyInfo& p) : kind(Kind::Property), property(p) {}
  constexpr ClassEntry(const FieldInfo& f) : kind(Kind::Field), field(f) {}
  constexpr ClassEntry(const HandlerInfo& h) : kind(Kind::Handler), handler(h) {}
  constexpr ClassEntry(ReadFromDescriptionMark /*mark*/) : kind(Kind::Mark) {}
  // @}

  Kind kind;  // which of the members below holds the entry; a Mark holds none
  // The entry, in the member of its kind; the others stay empty.
  // @{
  PropertyInfo property{};
  FieldInfo field{};
  HandlerInfo handler{};
  // @}
};

namespace detail {

// The entries sorted into the three tables, each kept in the order given. Every table has
// room for all N entries; the counts say how many it holds.
template <std::size_t N>
struct ClassTables {
  std::array<PropertyInfo, N> properties{};
  std::array<FieldInfo, N> fields{};
  std::array<HandlerInfo, N> handlers{};
  std::size_t propertyCount = 0;
  std::size_t fieldCount = 0;
  std::size_t handlerCount = 0;
  bool readFromDescription = false;
};

template <class... E>
constexpr ClassTables<sizeof...(E)> SortEntries(const E&... given) {
  const std::array<ClassEntry, sizeof...(E)> entries{ClassEntry(given)...};
  ClassTables<sizeof...(E)> tables{};
  for (const ClassEntry& entry : entries) {
    switch (entry.kind) {
      case ClassEntry::Kind::Property:
        tables.properties[tables.propertyCount++] = entry.property;
        break;
      case ClassEntry::Kind::Field:
        tables.fields[tables.fieldCount++] = entry.field;
        break;
      case ClassEntry::Kind::Handler:
        tables.handlers[tables.handlerCount++] = entry.handler;
        break;
      case ClassEntry::Kind::Mark:
        tables.readFromDescription = true;
        break;
    }
  }
  return tables;
}

// `tables` must outlive the description: PLAT_DEFINE_CLASS keeps them in a static.
template <class T, std::size_t N>
ClassInfo DescribeFromTables(std::string_view name, const ClassTables<N>& tables) {
  ClassInfo info = DescribeClass<T>(name, std::span(tables.properties.data(), tables.propertyCount),
                                    std::span(tables.fields.data(), tables.fieldCount),
                                    std::span(tables.handlers.data(), tables.handlerCount));
  info.readFromDescription = tables.readFromDescription;
  return info;
}

}  // namespace detail

// Defines Class::StaticClass(), which PLAT_CLASS declared: the description named after the
// class, with the entries given in any order: properties (the *Property helpers, where `Self`
// names the class), PLAT_FIELD and PLAT_HANDLER, and kReadFromDescription. Use it in the
// class's own namespace, with the class's unqualified name, in one source file:
//
//   PLAT_DEFINE_CLASS(TMainForm, PLAT_FIELD(View), PLAT_HANDLER(ViewPaint))
#define PLAT_DEFINE_CLASS(Class, ...)                                                                 \
  const ::plat::ClassInfo& Class::StaticClass() {                                                     \
    using Self [[maybe_unused]] = Class;                                                              \
    static constexpr auto kTables = ::plat::detail::SortEntries(__VA_ARGS__);                         \
    static const ::plat::ClassInfo info = ::plat::detail::DescribeFromTables<Class>(#Class, kTables); \
    return info;                                                                                      \
  }

// The component field `Name` of the class, filled by the object of that name.
#define PLAT_FIELD(Name) ::plat::ComponentField<&Self::Name>(#Name)
// The handler `Name` of the class; an event type other than TNotifyEvent follows the name.
#define PLAT_HANDLER(Name, ...) ::plat::Handler<&Self::Name __VA_OPT__(, ) __VA_ARGS__>(#Name)

}  // namespace plat

// Class descriptions: membership, the lookups by name through the class and its ancestors,
// and the tables that PLAT_DEFINE_CLASS sorts its entries into.
#include "platform/ClassInfo.h"

#include <gtest/gtest.h>

#include <span>
#include <string_view>
#include <vector>

#include "Fixtures.h"

namespace persistence_test {

// A form class that is read from its description, and one derived from it that says nothing.
class TMarkedForm : public TTestForm {
  PLAT_CLASS(TMarkedForm, TTestForm)

 public:
  explicit TMarkedForm(plat::TComponent* owner) : TTestForm(owner) {}
};
class TUnmarkedForm : public TMarkedForm {
  PLAT_CLASS(TUnmarkedForm, TMarkedForm)

 public:
  explicit TUnmarkedForm(plat::TComponent* owner) : TMarkedForm(owner) {}
};
// The mark is given to the first class only. Neither definition lists an entry, so both classes
// have empty tables of their own and rely on their ancestors for lookups.
PLAT_DEFINE_CLASS(TMarkedForm, plat::kReadFromDescription)
PLAT_DEFINE_CLASS(TUnmarkedForm)

namespace {

// The result holds views of the names, not copies, so the entries behind the span must outlive it.
// One template serves properties, fields and handlers because each entry type has a name.
template <class Entry>
std::vector<std::string_view> Names(std::span<const Entry> entries) {
  std::vector<std::string_view> names;
  for (const Entry& entry : entries) names.push_back(entry.name);
  return names;
}

// A class counts as its own descendant, and the relation runs upwards only: TComponent does not
// inherit from TGadget, nor do sibling classes from each other.
TEST(ClassInfoTest, InheritsFromItsOwnClassAndEveryAncestorOnly) {
  const plat::ClassInfo& gadget = TGadget::StaticClass();
  EXPECT_TRUE(gadget.InheritsFrom(gadget));
  EXPECT_TRUE(gadget.InheritsFrom(plat::TComponent::StaticClass()));
  EXPECT_TRUE(gadget.InheritsFrom(plat::TPersistent::StaticClass()));
  EXPECT_TRUE(gadget.InheritsFrom(plat::TObject::StaticClass()));
  EXPECT_FALSE(gadget.InheritsFrom(TTestForm::StaticClass()));
  EXPECT_FALSE(plat::TComponent::StaticClass().InheritsFrom(gadget));
}

TEST(ClassInfoTest, PropertyIsFoundInTheClassOrAnAncestorWithoutRegardToCase) {
  const plat::ClassInfo& gadget = TGadget::StaticClass();
  const plat::PropertyInfo* count = gadget.FindProperty("COUNT");
  ASSERT_NE(count, nullptr);
  // The entry keeps the spelling of its definition, whatever case the lookup used.
  EXPECT_EQ(count->name, "Count");
  const plat::PropertyInfo* tag = gadget.FindProperty("tag");
  ASSERT_NE(tag, nullptr);
  // Comparing pointers shows that the search climbs to the ancestor's own entry rather than to a
  // copy of it.
  EXPECT_EQ(tag, plat::TComponent::StaticClass().FindProperty("Tag"));
  EXPECT_EQ(gadget.FindProperty("Weight"), nullptr);  // an extra value, not a property
  // A prefix of a name is no match.
  EXPECT_EQ(gadget.FindProperty("Coun"), nullptr);
}

TEST(ClassInfoTest, FieldsAndHandlersAreFoundByName) {
  const plat::ClassInfo& form = TTestForm::StaticClass();
  const plat::FieldInfo* field = form.FindField("gadget1");
  ASSERT_NE(field, nullptr);
  EXPECT_EQ(&field->fieldClass(), &TGadget::StaticClass());
  const plat::HandlerInfo* handler = form.FindHandler("PING");
  ASSERT_NE(handler, nullptr);
  EXPECT_EQ(handler->name, "Ping");
  EXPECT_EQ(form.FindHandler("Ping2"), nullptr);
  // The field belongs to the form class, so asking the class of the object that the field points
  // to finds nothing.
  EXPECT_EQ(TGadget::StaticClass().FindField("Gadget1"), nullptr);
}

// TTestForm lists its properties, fields and handlers in one PLAT_DEFINE_CLASS.
TEST(DefineClassTest, SortsTheEntriesIntoTheirTablesInTheOrderGiven) {
  const plat::ClassInfo& form = TTestForm::StaticClass();
  EXPECT_EQ(form.name, "TTestForm");
  EXPECT_EQ(form.parent, &plat::TComponent::StaticClass());
  // Within each table the order is that of the definition, so reordering the entries in
  // Fixtures.cpp breaks these three comparisons.
  EXPECT_EQ(Names(form.properties), (std::vector<std::string_view>{"Caption", "OnStart"}));
  EXPECT_EQ(Names(form.fields), (std::vector<std::string_view>{"Gadget1", "Widget1", "Wrong"}));
  EXPECT_EQ(Names(form.handlers), (std::vector<std::string_view>{"Ping", "Pong", "Moved"}));
  EXPECT_NE(form.createComponent, nullptr);
  EXPECT_FALSE(form.readFromDescription);
}

TEST(DefineClassTest, TheMarkOfAFormReadFromItsDescriptionIsTheClassOwn) {
  const plat::ClassInfo& marked = TMarkedForm::StaticClass();
  EXPECT_EQ(marked.name, "TMarkedForm");
  EXPECT_EQ(marked.parent, &TTestForm::StaticClass());
  // The tables hold what the class itself declares. Inherited entries are reached through the
  // parent and are never merged in.
  EXPECT_TRUE(marked.properties.empty());
  EXPECT_TRUE(marked.fields.empty());
  EXPECT_TRUE(marked.handlers.empty());
  EXPECT_TRUE(marked.readFromDescription);
  // Its parent is marked, yet the flag is false: every class that wants the mark must state it.
  EXPECT_FALSE(TUnmarkedForm::StaticClass().readFromDescription);
  // The ancestors' entries are still found through the class.
  EXPECT_NE(TUnmarkedForm::StaticClass().FindHandler("Moved"), nullptr);
}

TEST(ClassInfoTest, SameNameIgnoresAsciiCaseOnly) {
  EXPECT_TRUE(plat::SameName("ColorAmbient", "coloraMBIENT"));
  EXPECT_TRUE(plat::SameName("", ""));
  EXPECT_FALSE(plat::SameName("Color", "Colour"));
  EXPECT_FALSE(plat::SameName("Colo", "Color"));
  // The letters match without case, but the underscore and the hyphen are different characters,
  // and punctuation is not folded. The pairs above show that lengths must agree as well.
  EXPECT_FALSE(plat::SameName("a_", "A-"));
}

}  // namespace
}  // namespace persistence_test

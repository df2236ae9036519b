// Reading descriptions: the order in which objects are set up and settings reach the
// setters, extra values, references, handlers and the rounding of floats.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "Fixtures.h"
#include "platform/Description.h"

namespace persistence_test {
namespace {

using ::testing::ElementsAre;

// Each test passes a description text to ReadDescription together with an already built form, then
// compares SetterLog with an exact list and inspects the resulting objects. The expected lists
// trace the reader's path: a child gets its parent while loading, settings and handlers follow in
// text order, references come after the last entry, and the Loaded calls close the run with the
// root first. SetterLog is shared between tests, so the fixture empties it before a test body
// runs. The form belongs to the fixture, which means that reading fills an existing root and
// creates just the nested objects.
class ReaderTest : public ::testing::Test {
 protected:
  // The member form is constructed before this body runs, so anything its construction might log
  // is discarded too.
  ReaderTest() { SetterLog().clear(); }

  // The view has to stay valid just for the duration of the call, so a test may pass a temporary
  // std::string built by concatenation.
  void Read(std::string_view text) { plat::ReadDescription(form, text, "TEST"); }

  TTestForm form{nullptr};
};

// Count = 2 appears twice with the same value, and both must reach the setter. A reader that
// merged duplicates or skipped a value equal to the current one would lose the last Count entry of
// the log.
TEST_F(ReaderTest, SettingsReachTheSettersInStoredOrderAndEveryOccurrenceCounts) {
  Read(
      "object Form1: TTestForm\n"
      "  Caption = 'Main'\n"
      "  object Gadget1: TGadget\n"
      "    Title = 'first'\n"
      "    Count = 2\n"
      "    Inner.Tint.Color = clWhite\n"
      "    Level = 1\n"
      "    Count = 2\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(form.Name(), "Form1");
  // The parent is set before the first setting of Gadget1. A dotted name is followed through the
  // nested objects and ends in the setter of the last one, so Inner.Tint.Color logs as Tint.Color;
  // clWhite arrives as 16777215, which is $FFFFFF.
  EXPECT_THAT(SetterLog(), ElementsAre("Form1.Caption=Main", "Gadget1.Parent=Form1 (loading)", "Gadget1.Title=first",
                                       "Gadget1.Count=2", "Tint.Color=16777215", "Gadget1.Level=1", "Gadget1.Count=2",
                                       "Form1.Loaded", "Gadget1.Loaded"));
}

// Owner and parent are separate relations: Gadget2 is nested in Gadget1 and has it as parent, yet
// the root owns it and lists it among its components.
TEST_F(ReaderTest, ChildIsOwnedByTheRootNamedFieldFilledAndParentedToItsEnclosingEntry) {
  Read(
      "object Form1: TTestForm\n"
      "  object Gadget1: TGadget\n"
      "    object Gadget2: TGadget\n"
      "      Count = 1\n"
      "    end\n"
      "  end\n"
      "  object Widget1: TWidget\n"
      "  end\n"
      "end\n");
  ASSERT_EQ(form.Components().size(), 3U);
  // Components() follows the order of the entries in the text, nested ones included: Gadget1 is 0,
  // Gadget2 is 1 and Widget1 is 2.
  EXPECT_EQ(form.Components()[0], form.Gadget1);
  EXPECT_EQ(form.Components()[2], form.Widget1);
  auto* second = dynamic_cast<TGadget*>(form.FindComponent("Gadget2"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->GetParentComponent(), form.Gadget1);
  // The loading state that the log shows at the Parent calls must be over for root and children
  // alike when ReadDescription returns.
  EXPECT_FALSE(second->IsLoading());
  EXPECT_FALSE(form.IsLoading());
  EXPECT_THAT(SetterLog(), ElementsAre("Gadget1.Parent=Form1 (loading)", "Gadget2.Parent=Gadget1 (loading)",
                                       "Gadget2.Count=1", "Form1.Loaded", "Gadget1.Loaded", "Gadget2.Loaded"));
}

// The root exists and may already have a name, which the name in the first line of the description
// replaces.
TEST_F(ReaderTest, RootKeepsItsClassAndTakesTheStoredName) {
  form.SetName("Old");
  Read("object Form1: TTestForm\nend\n");
  EXPECT_EQ(form.Name(), "Form1");
}

TEST_F(ReaderTest, SingleIsRoundedOnceStraightFromTheDecimalText) {
  // Just above the midpoint between 1 and the next single: rounding through a double first
  // lands exactly on the midpoint, and ties-to-even then gives 1.
  constexpr const char* kJustAboveMidpoint = "1.00000005960464477539062500000001";
  // The next single after 1 is 1 + 2^-23, so the midpoint is 1 + 2^-24 =
  // 1.000000059604644775390625. The literal lies 1e-34 above that, too little for a double to
  // hold.
  const float nearest = std::nextafter(1.0F, 2.0F);
  // This checks the premise: going through a double must really give 1 here, or the expectations
  // below could not tell the two ways of rounding apart.
  ASSERT_EQ(static_cast<float>(std::strtod(kJustAboveMidpoint, nullptr)), 1.0F);

  Read(std::string("object Form1: TTestForm\n"
                   "  object Gadget1: TGadget\n"
                   "    Scale = ") +
       kJustAboveMidpoint + "\n    Inner.X = " + kJustAboveMidpoint + "\n    Weight = " + kJustAboveMidpoint +
       "\n  end\nend\n");
  EXPECT_EQ(form.Gadget1->Scale(), nearest);       // through the setter
  EXPECT_EQ(form.Gadget1->Inner()->X(), nearest);  // through a nested setter
  EXPECT_EQ(form.Gadget1->Weight(), nearest);      // through TReader::ReadSingle
}

// 16777217 is 2^24 + 1, halfway between the singles 16777216 and 16777218, and the tie goes to the
// even one, 16777216. The $ prefix marks base 16, so $10 is 16. Scale takes the path through its
// setter and Weight the one through the extra values.
TEST_F(ReaderTest, IntegerIsAcceptedForASingle) {
  Read("object Form1: TTestForm\n  object Gadget1: TGadget\n    Scale = 16777217\n    Weight = $10\n  end\nend\n");
  EXPECT_EQ(form.Gadget1->Scale(), 16777216.0F);
  EXPECT_EQ(form.Gadget1->Weight(), 16.0F);
}

// Weight and wEIGHT address the same extra value, so the later 3.5 wins over 2.5. The dotted path
// is matched without regard to case as well.
TEST_F(ReaderTest, NameWithoutPropertyGoesToTheExtraValuesWithoutRegardToCase) {
  Read(
      "object Form1: TTestForm\n"
      "  object Gadget1: TGadget\n"
      "    Weight = 2.5\n"
      "    wEIGHT = 3.5\n"
      "    LEFT = 392\n"
      "    Top = 17\n"
      "    inner.x = 1.5\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(form.Gadget1->Weight(), 3.5F);
  EXPECT_EQ(form.Gadget1->DesignLeft(), 392);
  EXPECT_EQ(form.Gadget1->DesignTop(), 17);
  EXPECT_EQ(form.Gadget1->Inner()->X(), 1.5F);
  // Weight, Left and Top leave no trace in the log, since extra values do not pass through a
  // logging setter; Inner.X is a property and does.
  EXPECT_THAT(SetterLog(),
              ElementsAre("Gadget1.Parent=Form1 (loading)", "Inner.X=1.5", "Form1.Loaded", "Gadget1.Loaded"));
}

// Scale exists both as a property and as an extra value. The log entry proves that the property's
// setter was chosen, even though the name is spelled in lower case.
TEST_F(ReaderTest, PersistedPropertyTakesPrecedenceOverTheExtraValueOfTheSameName) {
  Read("object Form1: TTestForm\n  object Gadget1: TGadget\n    scale = 2.5\n    Inner.Y = 0.5\n  end\nend\n");
  EXPECT_THAT(SetterLog(), ElementsAre("Gadget1.Parent=Form1 (loading)", "Gadget1.Scale=2.5", "Inner.Y=0.5",
                                       "Form1.Loaded", "Gadget1.Loaded"));
}

TEST_F(ReaderTest, ReferencesAreAppliedAfterAllEntriesInNotingOrder) {
  Read(
      "object Form1: TTestForm\n"
      "  object Gadget1: TGadget\n"
      "    Partner = Gadget3\n"
      "    Count = 1\n"
      "  end\n"
      "  object Gadget2: TGadget\n"
      "    Partner = Gadget1\n"
      "  end\n"
      "  object Gadget3: TGadget\n"
      "    Partner = gadget3\n"
      "  end\n"
      "end\n");
  EXPECT_THAT(SetterLog(), ElementsAre("Gadget1.Parent=Form1 (loading)", "Gadget1.Count=1",
                                       "Gadget2.Parent=Form1 (loading)", "Gadget3.Parent=Form1 (loading)",
                                       "Gadget1.Partner=Gadget3", "Gadget2.Partner=Gadget1", "Gadget3.Partner=Gadget3",
                                       "Form1.Loaded", "Gadget1.Loaded", "Gadget2.Loaded", "Gadget3.Loaded"));
  EXPECT_EQ(form.Gadget1->Partner(), form.FindComponent("Gadget3"));
}

TEST_F(ReaderTest, AByteOrderMarkBeforeTheTextIsSkipped) {
  Read("\xEF\xBB\xBFobject Form1: TTestForm\n  Caption = 'Main'\nend\n");
  EXPECT_EQ(form.Name(), "Form1");
  EXPECT_THAT(SetterLog(), ElementsAre("Form1.Caption=Main", "Form1.Loaded"));
}

// Unlike references, handlers need nothing but the root, which exists from the start, so OnPing is
// assigned at its place in the text, ahead of Count. The spelling ping finds the handler Ping.
TEST_F(ReaderTest, HandlersAreBoundAtOnceByName) {
  Read(
      "object Form1: TTestForm\n"
      "  OnStart = Pong\n"
      "  object Gadget1: TGadget\n"
      "    OnPing = ping\n"
      "    Count = 1\n"
      "  end\n"
      "end\n");
  EXPECT_THAT(SetterLog(), ElementsAre("Form1.OnStart=assigned", "Gadget1.Parent=Form1 (loading)",
                                       "Gadget1.OnPing=assigned", "Gadget1.Count=1", "Form1.Loaded", "Gadget1.Loaded"));
  // The handlers belong to the form, while the argument is the sender, hence Ping(Gadget1) and
  // Pong(Form1).
  form.Gadget1->OnPing()(form.Gadget1);
  form.OnStart()(&form);
  EXPECT_THAT(form.calls, ElementsAre("Ping(Gadget1)", "Pong(Form1)"));
}

// One colour is set on the gadget itself and one through a nested path, so both ways must look up
// the name without regard to case.
TEST_F(ReaderTest, ColourNamesIgnoreCaseAsEveryOtherName) {
  Read(
      "object Form1: TTestForm\n"
      "  object Gadget1: TGadget\n"
      "    Shade = CLRED\n"
      "    Inner.Tint.Color = clwindowtext\n"
      "  end\n"
      "end\n");
  EXPECT_EQ(form.Gadget1->Shade(), plat::clRed);
  EXPECT_EQ(form.Gadget1->Inner()->Tint()->Color(), plat::clWindowText);
}

TEST_F(ReaderTest, ClassIsFoundInTheRegistryOrThroughTheRootsFields) {
  // This is the precondition of the test: with TWidget absent from the registry, its class can
  // come just from the type of the form's field Widget1.
  EXPECT_EQ(plat::FindClass("TWidget"), nullptr);
  Read("object Form1: TTestForm\n  object Widget1: TWidget\n    Size = 2.0\n  end\nend\n");
  ASSERT_NE(form.Widget1, nullptr);
  EXPECT_EQ(form.Widget1->Size(), 2.0F);
}

// No field of the form is called Spare. The object is still created and owned by the root, and the
// unrelated field Gadget1 stays null although the class matches.
TEST_F(ReaderTest, EntryWithoutAFieldIsStillCreatedAndNamed) {
  Read("object Form1: TTestForm\n  object Spare: TGadget\n  end\nend\n");
  ASSERT_EQ(form.Components().size(), 1U);
  EXPECT_EQ(form.Components()[0]->Name(), "Spare");
  EXPECT_EQ(form.Gadget1, nullptr);
}

}  // namespace
}  // namespace persistence_test

// Editing through the cursor: writing values, removing records from snapshots
// and live lists, creating elements, copying records between cursors.
#include <gtest/gtest.h>

#include "cursor_test_helpers.h"

namespace karbex {
namespace {

using testing::ErrorOf;
using testing::kRecordsPath;
using testing::kThreeRecords;
using testing::LoadedFrom;
using testing::ValuesToEnd;

struct SetValueCase {
  std::string name;
  std::string path;
  std::string value;
  std::string expectedRecord;
  friend void PrintTo(const SetValueCase& c, std::ostream* os) { *os << c.name; }
};

class SetValueOnRecordB : public ::testing::TestWithParam<SetValueCase> {};

TEST_P(SetValueOnRecordB, WritesTheRecord) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->Next();
  records->SetValue(GetParam().path, GetParam().value);
  EXPECT_EQ(records->XML(), GetParam().expectedRecord);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SetValueOnRecordB,
    ::testing::Values(
        SetValueCase{
            "CreatesAMissingChildLast", "telephone", "0102",
            "<DataVO code=\"B\"><idVO>2</idVO><Marque>Renault</Marque><telephone>0102</telephone></DataVO>"},
        SetValueCase{"ReplacesAnExistingChild", "Marque", "Dacia",
                     "<DataVO code=\"B\"><idVO>2</idVO><Marque>Dacia</Marque></DataVO>"},
        SetValueCase{"EmptiesAChild", "Marque", "",
                     "<DataVO code=\"B\"><idVO>2</idVO><Marque></Marque></DataVO>"},
        SetValueCase{
            "CreatesAnEmptyChildWithBothTags", "telephone", "",
            "<DataVO code=\"B\"><idVO>2</idVO><Marque>Renault</Marque><telephone></telephone></DataVO>"},
        SetValueCase{"SetsAnAttribute", "@code", "BB",
                     "<DataVO code=\"BB\"><idVO>2</idVO><Marque>Renault</Marque></DataVO>"},
        SetValueCase{"AddsAnAttribute", "@statut", "vendu",
                     "<DataVO code=\"B\" statut=\"vendu\"><idVO>2</idVO><Marque>Renault</Marque></DataVO>"},
        SetValueCase{"ReplacesTheRecordText", ".", "x", "<DataVO code=\"B\">x</DataVO>"},
        SetValueCase{"KeepsMarkupAsText", "Marque", "<b>&amp;",
                     "<DataVO code=\"B\"><idVO>2</idVO><Marque>&lt;b&gt;&amp;amp;</Marque></DataVO>"}),
    [](const auto& info) { return info.param.name; });

TEST(CursorEdit, SetValueWithAPathThatIsNoNameFails) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_EQ(ErrorOf([&] { records->SetValue("Options/Absent", "x"); }),
            "Invalid element name: \"Options/Absent\"");
}

TEST(CursorEdit, SetAttributeOnANodeThatIsNoElementFails) {
  XMLCursorPtr texts = LoadedFrom(kThreeRecords)->Select("/document/DataVOS/DataVO/idVO/text()");
  EXPECT_EQ(ErrorOf([&] { texts->SetAttribute("a", "1"); }),
            "This operation cannot be performed with a node of type text.");
}

TEST(CursorEdit, SetCDataCreatesASectionOrRewritesTheFirstChild) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->SetCDATA("Descriptif", "<b>5 portes</b>");
  records->SetCDATA("Marque", "Peugeot & Cie");
  EXPECT_EQ(records->GetValue("Descriptif"), "<b>5 portes</b>");
  EXPECT_NE(records->XML().find("<Descriptif><![CDATA[<b>5 portes</b>]]></Descriptif>"), std::string::npos);
  EXPECT_NE(records->XML().find("<Marque>Peugeot &amp; Cie</Marque>"), std::string::npos);
}

// The filter loop of every exporter: Delete the unwanted record, then Next.
TEST(CursorEdit, DeleteInASelectionSkipsNoRecord) {
  XMLCursorPtr document = LoadedFrom(kThreeRecords);
  XMLCursorPtr records = document->Select(kRecordsPath);
  std::vector<std::string> visited;
  for (; !records->Eof(); records->Next()) {
    visited.push_back(records->GetValue("@code"));
    if (records->GetValue("@code") != "C") records->Delete();
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(ValuesToEnd(document->Select(kRecordsPath), "@code"), std::vector<std::string>{"C"});
}

TEST(CursorEdit, DeletedRecordOfASelectionStaysReadableAtItsIndex) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->Next();
  records->Delete();
  EXPECT_EQ(records->Position(), 1);
  EXPECT_EQ(records->RecordCount(), 3);
  EXPECT_EQ(records->GetValue("Marque"), "Renault");
  records->Next();
  EXPECT_EQ(records->GetValue("@code"), "C");
  records->Delete();
  records->Next();
  EXPECT_TRUE(records->Eof());
}

TEST(CursorEdit, DeleteInALiveListClosesUp) {
  XMLCursorPtr children = LoadedFrom(kThreeRecords)->Select("/document/DataVOS")->Select("*");
  children->Next();
  children->Delete();  // B goes, C takes its place
  EXPECT_EQ(children->Position(), 1);
  EXPECT_EQ(children->GetValue("@code"), "C");
  children->Delete();  // C was last: back to A
  EXPECT_EQ(children->Position(), 0);
  EXPECT_EQ(children->GetValue("@code"), "A");
  children->Delete();
  EXPECT_EQ(children->Position(), -1);
  EXPECT_TRUE(children->Eof());
  EXPECT_EQ(children->RecordCount(), 0);
}

TEST(CursorEdit, DeleteOfTheRootLeavesAnEmptyDocument) {
  XMLCursorPtr cursor = LoadedFrom("<r/>");
  cursor->Delete();
  EXPECT_EQ(cursor->Position(), 0);  // a snapshot: the root stays readable
  EXPECT_EQ(cursor->NodeName(), "r");
  EXPECT_EQ(cursor->DocumentCursor()->RecordCount(), 0);
}

TEST(CursorEdit, AppendChildOnARecordReturnsACursorOnTheNewLastChild) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->Next();
  XMLCursorPtr complement = records->AppendChild("complement", "");
  ASSERT_NE(complement, nullptr);
  EXPECT_EQ(complement->NodeName(), "complement");
  EXPECT_EQ(complement->Position(), 2);
  complement->SetAttribute("type", "garantie");
  EXPECT_EQ(
      records->XML(),
      "<DataVO code=\"B\"><idVO>2</idVO><Marque>Renault</Marque><complement type=\"garantie\"/></DataVO>");
  records->AddChild("duree", "12");
  EXPECT_EQ(records->GetValue("duree"), "12");
}

TEST(CursorEdit, AppendChildOnAFreshCursorCreatesTheDocument) {
  XMLCursorPtr cursor = CreateXMLCursor();
  XMLCursorPtr root = cursor->AppendChild("document", "");
  EXPECT_EQ(cursor->NodeName(), "document");
  EXPECT_EQ(cursor->Position(), 0);
  EXPECT_FALSE(cursor->Eof());
  EXPECT_EQ(root->NodeName(), "document");
  root->AppendChild("DataVOS", "");
  EXPECT_EQ(cursor->XML(), "<document><DataVOS/></document>\r\n");
}

TEST(CursorEdit, AppendChildWithoutCurrentNodeFails) {
  XMLCursorPtr none = LoadedFrom(kThreeRecords)->Select("/document/Absent");
  EXPECT_EQ(ErrorOf([&] { none->AppendChild("x", ""); }), "TXMLCursor.AppendChild - EOF");
  EXPECT_EQ(ErrorOf([&] { none->AddChild("x", ""); }), "TXMLCursor.AppendChild - EOF");
  EXPECT_EQ(none->PrependChild("x", ""), nullptr);
  EXPECT_EQ(none->InsertBefore("x", ""), nullptr);
  EXPECT_EQ(none->InsertAfter("x", ""), nullptr);
}

struct InsertCase {
  std::string name;
  XMLCursorPtr (IXMLCursor::*insert)(const std::string&, const std::string&);
  std::string expectedChildren;
  std::int32_t expectedPosition;
  friend void PrintTo(const InsertCase& c, std::ostream* os) { *os << c.name; }
};

class InsertNextToB : public ::testing::TestWithParam<InsertCase> {};

// The cursor stands on B among <a/><b/><c/>; PrependChild puts its element
// into B.
TEST_P(InsertNextToB, PlacesTheElementAndStandsOnIt) {
  XMLCursorPtr root = LoadedFrom("<r><a/><b><x/></b><c/></r>");
  XMLCursorPtr b = root->Select("b");
  XMLCursorPtr inserted = ((*b).*GetParam().insert)("n", "v");
  ASSERT_NE(inserted, nullptr);
  EXPECT_EQ(inserted->NodeName(), "n");
  EXPECT_EQ(inserted->Position(), GetParam().expectedPosition);
  EXPECT_EQ(inserted->GetValue("."), "v");
  EXPECT_EQ(root->XML(), "<r>" + GetParam().expectedChildren + "</r>\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Operations, InsertNextToB,
    ::testing::Values(InsertCase{"InsertBefore", &IXMLCursor::InsertBefore, "<a/><n>v</n><b><x/></b><c/>", 1},
                      InsertCase{"InsertAfter", &IXMLCursor::InsertAfter, "<a/><b><x/></b><n>v</n><c/>", 2},
                      InsertCase{"PrependChild", &IXMLCursor::PrependChild, "<a/><b><n>v</n><x/></b><c/>", 0},
                      InsertCase{"AppendChild", &IXMLCursor::AppendChild, "<a/><b><x/><n>v</n></b><c/>", 1}),
    [](const auto& info) { return info.param.name; });

TEST(CursorEdit, InsertAfterTheLastChildAppends) {
  XMLCursorPtr root = LoadedFrom("<r><a/><b/></r>");
  XMLCursorPtr inserted = root->Select("b")->InsertAfter("n", "");
  EXPECT_EQ(inserted->Position(), 2);
  EXPECT_EQ(root->XML(), "<r><a/><b/><n/></r>\r\n");
}

TEST(CursorEdit, NoSecondRootElement) {
  XMLCursorPtr root = LoadedFrom("<r/>");
  EXPECT_EQ(ErrorOf([&] { root->InsertAfter("s", ""); }),
            "Only one top level element is allowed in an XML document.");
  EXPECT_EQ(root->XML(), "<r/>\r\n");
}

// The declaration stays the document's first node: nothing goes before it, and
// it is not a record that can be copied elsewhere.
TEST(CursorEdit, NothingGoesBeforeTheDeclaration) {
  XMLCursorPtr document = LoadedFrom("<?xml version=\"1.0\"?><r/>");
  XMLCursorPtr top = document->DocumentCursor();
  top->Last();
  top->Delete();  // the root: a second element would now be allowed
  top->First();
  const std::string refused = "The XML declaration is allowed only at the start of the document.";
  EXPECT_EQ(ErrorOf([&] { top->InsertBefore("s", ""); }), refused);
  EXPECT_EQ(ErrorOf([&] { top->ReplaceWithXMLCursor(LoadedFrom("<s/>")); }), refused);
  EXPECT_EQ(ErrorOf([&] { LoadedFrom("<s/>")->AppendXMLCursor(document->DocumentCursor()); }), refused);
  EXPECT_EQ(top->NodeName(), "xml");
  top->InsertAfter("s", "");
  EXPECT_EQ(document->DocumentCursor()->XML(), "<?xml version=\"1.0\"?>\r\n<s/>\r\n");
}

TEST(CursorEdit, AppendXMLCursorCopiesTheRecordsIntoTheCurrentNode) {
  XMLCursorPtr source = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  XMLCursorPtr target = LoadedFrom("<document><Copies/></document>")->Select("Copies");
  target->AppendXMLCursor(source);
  EXPECT_EQ(ValuesToEnd(target->Select("DataVO"), "@code"), (std::vector<std::string>{"A", "B", "C"}));
  // Copies: editing them leaves the source alone.
  target->Select("DataVO")->SetValue("Marque", "X");
  EXPECT_EQ(source->GetValue("Marque"), "Peugeot");
  EXPECT_EQ(target->Position(), 0);
}

TEST(CursorEdit, AppendXMLCursorIntoAFreshCursorTakesOneRecordAsRoot) {
  XMLCursorPtr single = LoadedFrom(kThreeRecords)->Select("/document/DataVOS/DataVO[2]");
  XMLCursorPtr fresh = CreateXMLCursor();
  fresh->AppendXMLCursor(single);
  EXPECT_EQ(fresh->NodeName(), "DataVO");
  EXPECT_EQ(fresh->XML(), "<DataVO code=\"B\"><idVO>2</idVO><Marque>Renault</Marque></DataVO>\r\n");

  XMLCursorPtr three = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_EQ(
      ErrorOf([&] { CreateXMLCursor()->AppendXMLCursor(three); }),
      "TXMLCursor.AppendXMLCursor - Cannot add XMLCursor to current since it has more than one element.");
}

TEST(CursorEdit, AppendXMLCursorIgnoresAbsentOrEmptySources) {
  XMLCursorPtr target = LoadedFrom("<r/>");
  target->AppendXMLCursor(nullptr);
  target->AppendXMLCursor(CreateXMLCursor());
  target->AppendXMLCursor(target->Select("absent"));
  EXPECT_EQ(target->XML(), "<r/>\r\n");
}

TEST(CursorEdit, AppendXMLCursorRefusesAttributes) {
  XMLCursorPtr source = LoadedFrom(kThreeRecords)->Select("/document/DataVOS/DataVO/@code");
  XMLCursorPtr target = LoadedFrom("<r/>");
  EXPECT_EQ(ErrorOf([&] { target->AppendXMLCursor(source); }),
            "Cannot copy a node of type attribute into an element");
  EXPECT_EQ(target->XML(), "<r/>\r\n");
}

TEST(CursorEdit, AppendXMLCursorOfItsOwnChildrenCopiesThemOnce) {
  XMLCursorPtr root = LoadedFrom("<r><a/><b/></r>");
  root->AppendXMLCursor(root->Select("*"));
  EXPECT_EQ(root->XML(), "<r><a/><b/><a/><b/></r>\r\n");
}

TEST(CursorEdit, ReplaceWithXMLCursorPutsCopiesInPlaceOfTheRecord) {
  XMLCursorPtr document = LoadedFrom(kThreeRecords);
  XMLCursorPtr records = document->Select(kRecordsPath);
  records->Next();
  XMLCursorPtr replacements = LoadedFrom("<x><DataVO code=\"X\"/><DataVO code=\"Y\"/></x>")->Select("*");
  records->ReplaceWithXMLCursor(replacements);
  EXPECT_EQ(ValuesToEnd(document->Select(kRecordsPath), "@code"),
            (std::vector<std::string>{"A", "X", "Y", "C"}));
  // The cursor now walks its parent's children, from the first.
  EXPECT_EQ(records->RecordCount(), 4);
  EXPECT_EQ(records->Position(), 0);
  EXPECT_EQ(records->GetValue("@code"), "A");
}

TEST(CursorEdit, ReplaceWithXMLCursorNeedsADocument) {
  EXPECT_EQ(ErrorOf([] { CreateXMLCursor()->ReplaceWithXMLCursor(nullptr); }),
            "TXMLCursor.ReplaceWithXMLCursor - FXMLDOMDocument = nil");
}

// A node removed from the document stays valid while a selection holds it,
// whichever edit removed it.
TEST(CursorEdit, NodesReplacedBySetValueStayReadableInTheirSelection) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  XMLCursorPtr options = records->Select("Options/Option");
  records->SetValue("Options", "aucune");
  EXPECT_EQ(ValuesToEnd(options, "."), (std::vector<std::string>{"Clim", "ABS"}));
  EXPECT_EQ(records->GetValue("Options"), "aucune");
}

TEST(CursorEdit, LoadKeepsTheOldNodesOfOtherCursorsAlive) {
  XMLCursorPtr document = LoadedFrom(kThreeRecords);
  XMLCursorPtr oldRecords = document->Select(kRecordsPath);
  document->LoadXML("<document><DataVOS/></document>");
  EXPECT_EQ(document->Select(kRecordsPath)->RecordCount(), 0);
  EXPECT_EQ(ValuesToEnd(oldRecords, "Marque"), (std::vector<std::string>{"Peugeot", "Renault", "Citroen"}));
}

TEST(CursorEdit, RecordsOfAReplacedTreeCanStillBeEdited) {
  XMLCursorPtr document = LoadedFrom(kThreeRecords);
  XMLCursorPtr oldRecords = document->Select(kRecordsPath);
  document->LoadXML("<document/>");
  oldRecords->SetValue("telephone", "0102");
  oldRecords->AppendXMLCursor(LoadedFrom("<copie><x/></copie>"));
  oldRecords->Select("Marque")->Delete();
  EXPECT_EQ(oldRecords->XML(),
            "<DataVO code=\"A\"><idVO>1</idVO><Options><Option>Clim</Option><Option>ABS</Option></Options>"
            "<telephone>0102</telephone><copie><x/></copie></DataVO>");
  EXPECT_EQ(document->XML(), "<document/>\r\n");
}

// Text nodes put side by side stay separate nodes, as in a DOM: none is lost
// when its neighbour is removed.
TEST(CursorEdit, ReplacingATextByTextsKeepsThem) {
  XMLCursorPtr root = LoadedFrom("<r>old</r>");
  XMLCursorPtr text = root->Select("text()");
  text->ReplaceWithXMLCursor(LoadedFrom("<x>new<b/>er</x>")->Select("node()"));
  EXPECT_EQ(root->XML(), "<r>new<b/>er</r>\r\n");
  EXPECT_EQ(text->RecordCount(), 3);
}

TEST(CursorEdit, CursorsOutliveTheirOrigin) {
  XMLCursorPtr records;
  {
    XMLCursorPtr document = LoadedFrom(kThreeRecords);
    records = document->Select(kRecordsPath);
    document->Select(kRecordsPath)->Delete();
  }
  EXPECT_EQ(records->GetValue("@code"), "A");
  records->Next();
  EXPECT_EQ(records->GetValue("@code"), "B");
}

TEST(CursorEdit, EditsAreSeenByEveryCursorOfTheDocument) {
  XMLCursorPtr document = LoadedFrom(kThreeRecords);
  XMLCursorPtr first = document->Select(kRecordsPath);
  XMLCursorPtr same = document->Select("/document/DataVOS/DataVO[1]");
  first->SetValue("Marque", "Dacia");
  EXPECT_EQ(same->GetValue("Marque"), "Dacia");
}

}  // namespace
}  // namespace karbex

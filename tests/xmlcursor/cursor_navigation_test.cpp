// Moving over records: the state model (positioned, at end after Next, empty)
// and the reading operations at its edges.
#include <gtest/gtest.h>

#include "cursor_test_helpers.h"

namespace karbex {
namespace {

using testing::ErrorOf;
using testing::kRecordsPath;
using testing::kThreeRecords;
using testing::LoadedFrom;
using testing::ValuesToEnd;

TEST(CursorNavigation, FreshCursorIsEmptyAndEveryReadGivesNothing) {
  XMLCursorPtr cursor = CreateXMLCursor();
  EXPECT_TRUE(cursor->Eof());
  EXPECT_EQ(cursor->RecordCount(), 0);
  EXPECT_EQ(cursor->Position(), -1);
  EXPECT_EQ(cursor->GetValue("idVO"), "");
  EXPECT_EQ(cursor->GetValue("."), "");
  EXPECT_EQ(cursor->NodeName(), "");
  EXPECT_EQ(cursor->XML(), "");
  EXPECT_EQ(cursor->ParentXML(), "");
  EXPECT_EQ(cursor->PrettyXML(), "");
  EXPECT_EQ(cursor->DocumentCursor(), nullptr);
  EXPECT_EQ(cursor->XMLDOMDocument(), nullptr);
  EXPECT_EQ(cursor->XMLDOMNode(), nullptr);
}

TEST(CursorNavigation, FreshCursorIgnoresMovesEditsAndSave) {
  XMLCursorPtr cursor = CreateXMLCursor();
  cursor->Next();
  cursor->Delete();
  cursor->First();
  cursor->Last();
  cursor->MoveTo(0);
  cursor->SetValue("idVO", "1");
  cursor->SetAttribute("a", "1");
  cursor->Save("does-not-matter.xml");  // no document: nothing to write
  EXPECT_TRUE(cursor->Eof());
  EXPECT_EQ(cursor->Position(), -1);
  EXPECT_FALSE(std::filesystem::exists("does-not-matter.xml"));
}

TEST(CursorNavigation, SelectOnFreshCursorGivesCursorAtEof) {
  XMLCursorPtr selected = CreateXMLCursor()->Select(kRecordsPath);
  ASSERT_NE(selected, nullptr);
  EXPECT_TRUE(selected->Eof());
  EXPECT_EQ(selected->RecordCount(), 0);
  EXPECT_EQ(selected->GetValue("idVO"), "");
  EXPECT_EQ(selected->XMLDOMDocument(), nullptr);
}

TEST(CursorNavigation, LoadStandsOnTheRootElement) {
  XMLCursorPtr cursor = LoadedFrom(kThreeRecords);
  EXPECT_FALSE(cursor->Eof());
  EXPECT_EQ(cursor->RecordCount(), 1);
  EXPECT_EQ(cursor->Position(), 0);
  EXPECT_EQ(cursor->NodeName(), "document");
  EXPECT_EQ(cursor->XML().substr(0, 33), "<?xml version=\"1.0\"?>\r\n<document>");
}

TEST(CursorNavigation, NextPastTheLastRecordKeepsItReadable) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_FALSE(records->Eof());
  EXPECT_EQ(records->RecordCount(), 3);
  records->Next();
  records->Next();
  EXPECT_FALSE(records->Eof());
  records->Next();
  EXPECT_TRUE(records->Eof());
  EXPECT_EQ(records->Position(), 2);
  EXPECT_EQ(records->GetValue("idVO"), "3");
  EXPECT_EQ(records->NodeName(), "DataVO");
}

TEST(CursorNavigation, RecordLoopVisitsEveryRecordOnce) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_EQ(ValuesToEnd(records, "idVO"), (std::vector<std::string>{"1", "2", "3"}));
}

TEST(CursorNavigation, SelectionThatMatchesNothingIsAtEofAtOnce) {
  XMLCursorPtr none = LoadedFrom(kThreeRecords)->Select("/document/InfosSRS/InfosSR");
  EXPECT_TRUE(none->Eof());
  EXPECT_EQ(none->RecordCount(), 0);
  EXPECT_EQ(none->Position(), -1);
  EXPECT_EQ(none->GetValue("idVO"), "");
  EXPECT_EQ(none->XML(), "");
}

struct ValueCase {
  std::string path;
  std::string expected;
  friend void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.path; }
};

class GetValueOnFirstRecord : public ::testing::TestWithParam<ValueCase> {};

TEST_P(GetValueOnFirstRecord, ReadsTheFirstMatchFromTheRecord) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_EQ(records->GetValue(GetParam().path), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Paths, GetValueOnFirstRecord,
                         ::testing::Values(ValueCase{"idVO", "1"}, ValueCase{"telephone", ""},
                                           ValueCase{"@code", "A"}, ValueCase{"@absent", ""},
                                           ValueCase{".", "1PeugeotClimABS"},
                                           ValueCase{"Options/Option", "Clim"},
                                           ValueCase{"Options/Option[2]", "ABS"},
                                           ValueCase{"Options/Option[.='ABS']", "ABS"},
                                           ValueCase{"/document/DataVOS/DataVO[3]/Marque", "Citroen"},
                                           ValueCase{"../@RecordName", "DataVO"}));

TEST(CursorNavigation, RejectedExpressionCarriesTheEngineMessage) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_EQ(ErrorOf([&] { records->GetValue("Options/["); }), "Invalid expression\r\nOptions/[");
  EXPECT_EQ(ErrorOf([&] { records->Select("count(idVO)"); }),
            "The expression does not give a node-set\r\ncount(idVO)");
}

TEST(CursorNavigation, MoveToOutOfRangeFailsAndLeavesTheCursorEmpty) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  EXPECT_EQ(ErrorOf([&] { records->MoveTo(5); }), "TXMLCursor.MoveTo - Index out of range: 5/3");
  EXPECT_TRUE(records->Eof());
  EXPECT_EQ(records->Position(), -1);
  EXPECT_EQ(records->GetValue("idVO"), "");
  EXPECT_EQ(ErrorOf([&] { records->MoveTo(-1); }), "TXMLCursor.MoveTo - Index out of range: -1/3");
}

TEST(CursorNavigation, MovesOverAnEmptyListDoNotFail) {
  XMLCursorPtr none = LoadedFrom(kThreeRecords)->Select("/document/Aliases/Alias");
  EXPECT_EQ(ErrorOf([&] { none->MoveTo(0); }), "");
  EXPECT_EQ(ErrorOf([&] { none->First(); }), "");
  EXPECT_EQ(ErrorOf([&] { none->Last(); }), "");
  EXPECT_TRUE(none->Eof());
}

TEST(CursorNavigation, MoveToLastAndFirst) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  records->Last();
  EXPECT_EQ(records->Position(), 2);
  EXPECT_FALSE(records->Eof());
  EXPECT_EQ(records->GetValue("@code"), "C");
  records->MoveTo(1);
  EXPECT_EQ(records->GetValue("@code"), "B");
  records->First();
  EXPECT_EQ(records->GetValue("@code"), "A");
}

TEST(CursorNavigation, NextAfterAFailedMoveReadsButStaysAtEof) {
  XMLCursorPtr records = LoadedFrom(kThreeRecords)->Select(kRecordsPath);
  ErrorOf([&] { records->MoveTo(7); });
  records->Next();
  EXPECT_TRUE(records->Eof());
  EXPECT_EQ(records->Position(), 0);
  EXPECT_EQ(records->GetValue("@code"), "A");
}

TEST(CursorNavigation, StarSelectsEveryChildNodeOfTheRecord) {
  XMLCursorPtr fields = LoadedFrom("<r><a>1</a><!--note--><b>2</b>texte<?pi x?></r>")->Select("*");
  EXPECT_EQ(fields->RecordCount(), 5);
  std::vector<std::string> names;
  for (; !fields->Eof(); fields->Next()) names.push_back(fields->NodeName());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "#comment", "b", "#text", "pi"}));
}

TEST(CursorNavigation, OtherExpressionsFollowXPath) {
  XMLCursorPtr root = LoadedFrom("<r><a>1</a><!--note--><b>2</b>texte</r>");
  EXPECT_EQ(root->Select("*[1]")->RecordCount(), 1);
  EXPECT_EQ(root->Select("node()")->RecordCount(), 4);
  EXPECT_EQ(root->Select("/")->NodeName(), "#document");
}

// A live list that shrinks under the cursor (another cursor removed records)
// must still come to an end.
TEST(CursorNavigation, NextEndsWhenALiveListShrankBelowThePosition) {
  XMLCursorPtr root = LoadedFrom("<r><a/><b/><c/></r>");
  XMLCursorPtr children = root->Select("*");
  children->Last();
  XMLCursorPtr others = root->Select("*");
  others->Delete();
  others->Delete();
  children->Next();
  EXPECT_TRUE(children->Eof());
  EXPECT_EQ(children->Position(), 2);
}

// The XML declaration is a top-level node like the others: the first.
TEST(CursorNavigation, DocumentCursorListsTheTopLevelNodes) {
  XMLCursorPtr top =
      LoadedFrom("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><!--a--><r/><!--b-->")->DocumentCursor();
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->RecordCount(), 4);
  EXPECT_EQ(top->NodeName(), "xml");
  EXPECT_EQ(top->GetValue("."), "version=\"1.0\" encoding=\"ISO-8859-1\"");
  std::vector<std::string> names;
  for (top->Next(); !top->Eof(); top->Next()) names.push_back(top->NodeName());
  EXPECT_EQ(names, (std::vector<std::string>{"#comment", "r", "#comment"}));
  EXPECT_EQ(LoadedFrom("<r/>")->DocumentCursor()->NodeName(), "r");
}

}  // namespace
}  // namespace karbex

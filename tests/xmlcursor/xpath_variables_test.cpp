// Values from the data document are bound as XPath variables, never pasted into
// expressions; selections of the form path[key=value] are answered from an
// index that must give exactly what the XPath engine gives.
#include <gtest/gtest.h>
#include <libxml/tree.h>

#include "cursor_test_helpers.h"

namespace karbex {
namespace {

using testing::ErrorOf;
using testing::LoadedFrom;
using testing::ValuesToEnd;

const std::string kKeys =
    "<document><DataVOS>"
    "<DataVO><n>a</n><idVO>12</idVO></DataVO>"
    "<DataVO><n>b</n><idVO>012</idVO></DataVO>"
    "<DataVO><n>c</n><idVO> 12 </idVO></DataVO>"
    "<DataVO><n>d</n><idVO>12.0</idVO></DataVO>"
    "<DataVO><n>e</n><idVO>13</idVO><idVO>12</idVO></DataVO>"
    "<DataVO><n>f</n><idVO>abc</idVO></DataVO>"
    "<DataVO><n>g</n></DataVO>"
    "<DataVO><n>h</n><idVO>O'Brien \"&amp;\"</idVO></DataVO>"
    "</DataVOS></document>";

const std::string kByKey = "/document/DataVOS/DataVO[idVO=$id]";
const std::string kByKeyUnindexed = "(/document/DataVOS/DataVO)[idVO=$id]";

std::vector<std::string> Names(const XMLCursorPtr& records) { return ValuesToEnd(records, "n"); }

struct BindingCase {
  std::string name;
  XPathVar var;
  std::string pasted;  // the expression the binding replaces, "" when none can
  std::vector<std::string> expected;
  friend void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.name; }
};

class VariableBinding : public ::testing::TestWithParam<BindingCase> {};

TEST_P(VariableBinding, SelectsWhatThePastedExpressionSelected) {
  XMLCursorPtr document = LoadedFrom(kKeys);
  const XPathVars vars{GetParam().var};
  EXPECT_EQ(Names(document->Select(kByKey, vars)), GetParam().expected);
  EXPECT_EQ(Names(document->Select(kByKeyUnindexed, vars)), GetParam().expected);
  if (!GetParam().pasted.empty()) {
    EXPECT_EQ(Names(document->Select(GetParam().pasted)), GetParam().expected);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VariableBinding,
    ::testing::Values(
        BindingCase{
            "Number", {"id", "12", true}, "/document/DataVOS/DataVO[idVO=12]", {"a", "b", "c", "d", "e"}},
        BindingCase{"String", {"id", "12", false}, "/document/DataVOS/DataVO[idVO='12']", {"a", "e"}},
        BindingCase{
            "NotANumberStaysAString", {"id", "abc", true}, "/document/DataVOS/DataVO[idVO=\"abc\"]", {"f"}},
        BindingCase{"SignedDecimal", {"id", "-1.5", true}, "/document/DataVOS/DataVO[idVO=-1.5]", {}},
        BindingCase{"QuotesCannotBreakOut", {"id", "O'Brien \"&\"", true}, "", {"h"}},
        BindingCase{"NoMatch", {"id", "99", true}, "/document/DataVOS/DataVO[idVO=99]", {}},
        BindingCase{"BlanksAroundANumber",
                    {"id", " 12\t", true},
                    "/document/DataVOS/DataVO[idVO= 12\t]",
                    {"a", "b", "c", "d", "e"}},
        BindingCase{"TrailingDot", {"id", "12.", true}, "/document/DataVOS/DataVO[idVO=12.]", {"a", "b", "c", "d", "e"}},
        BindingCase{"LeadingDot", {"id", ".5", true}, "/document/DataVOS/DataVO[idVO=.5]", {}},
        BindingCase{"MinusThenBlank", {"id", "- 12", true}, "/document/DataVOS/DataVO[idVO=- 12]", {}},
        BindingCase{"EmptyStaysAString", {"id", "", true}, "", {}},
        BindingCase{"ExponentStaysAString", {"id", "1e2", true}, "", {}}),
    [](const auto& info) { return info.param.name; });

TEST(XPathVariables, GetValueBindsToo) {
  XMLCursorPtr document = LoadedFrom(kKeys);
  EXPECT_EQ(document->GetValue("DataVOS/DataVO[idVO=$id]/n", {{"id", "13", true}}), "e");
  EXPECT_EQ(document->GetValue("DataVOS/DataVO[n=$a or n=$b][2]/n", {{"a", "c"}, {"b", "f"}}), "f");
}

TEST(XPathVariables, UnboundVariableIsAnError) {
  XMLCursorPtr document = LoadedFrom(kKeys);
  EXPECT_EQ(ErrorOf([&] { document->Select(kByKey); }), "Undefined variable\r\n" + kByKey);
}

using Edit = void (*)(const XMLCursorPtr& document);

struct IndexCase {
  std::string name;
  Edit edit;
  friend void PrintTo(const IndexCase& c, std::ostream* os) { *os << c.name; }
};

class IndexAfterEdit : public ::testing::TestWithParam<IndexCase> {};

// The index is built by the first selection, then the document changes: the
// next selections must see the change exactly as the XPath engine does.
TEST_P(IndexAfterEdit, AgreesWithTheXPathEngine) {
  XMLCursorPtr document = LoadedFrom(kKeys);
  for (const char* id : {"12", "13", "14", "abc"}) document->Select(kByKey, {{"id", id, true}});
  GetParam().edit(document);
  for (const char* id : {"12", "13", "14", "abc", "O'Brien \"&\""}) {
    for (const bool numeric : {true, false}) {
      const XPathVars vars{{"id", id, numeric}};
      EXPECT_EQ(Names(document->Select(kByKey, vars)), Names(document->Select(kByKeyUnindexed, vars)))
          << id << (numeric ? " as number" : " as text");
    }
  }
}

XMLCursorPtr RecordNamed(const XMLCursorPtr& document, const std::string& name) {
  return document->Select("/document/DataVOS/DataVO[n=$n]", {{"n", name}});
}

INSTANTIATE_TEST_SUITE_P(
    Edits, IndexAfterEdit,
    ::testing::Values(
        IndexCase{"KeyChanged", [](const XMLCursorPtr& d) { RecordNamed(d, "f")->SetValue("idVO", "14"); }},
        IndexCase{
            "KeyTextChanged",
            [](const XMLCursorPtr& d) { RecordNamed(d, "a")->Select("idVO/text()")->SetValue(".", "13"); }},
        IndexCase{"KeyAdded", [](const XMLCursorPtr& d) { RecordNamed(d, "g")->SetValue("idVO", "14"); }},
        IndexCase{"KeyAppended",
                  [](const XMLCursorPtr& d) { RecordNamed(d, "a")->AppendChild("idVO", "14"); }},
        IndexCase{"KeyRemoved", [](const XMLCursorPtr& d) { RecordNamed(d, "a")->Select("idVO")->Delete(); }},
        IndexCase{"KeyEmptied", [](const XMLCursorPtr& d) { RecordNamed(d, "e")->SetValue("idVO", ""); }},
        IndexCase{
            "KeyInsertedBefore",
            [](const XMLCursorPtr& d) { RecordNamed(d, "f")->Select("n")->InsertBefore("idVO", "12"); }},
        IndexCase{"KeyAsCData", [](const XMLCursorPtr& d) { RecordNamed(d, "g")->SetCDATA("idVO", "13"); }},
        IndexCase{"RecordRemoved", [](const XMLCursorPtr& d) { RecordNamed(d, "b")->Delete(); }},
        IndexCase{"RecordCreated",
                  [](const XMLCursorPtr& d) {
                    d->Select("DataVOS")->AppendChild("DataVO", "")->AppendChild("idVO", "12");
                  }},
        IndexCase{"RecordCopied",
                  [](const XMLCursorPtr& d) {
                    d->Select("DataVOS")->AppendXMLCursor(
                        LoadedFrom("<DataVO><n>z</n><idVO>13</idVO></DataVO>"));
                  }},
        IndexCase{"RecordReplaced",
                  [](const XMLCursorPtr& d) {
                    RecordNamed(d, "a")->ReplaceWithXMLCursor(
                        LoadedFrom("<DataVO><n>y</n><idVO>14</idVO></DataVO>"));
                  }},
        IndexCase{"ContainerEmptied", [](const XMLCursorPtr& d) { d->SetValue("DataVOS", ""); }},
        IndexCase{"DocumentReloaded",
                  [](const XMLCursorPtr& d) {
                    d->LoadXML(
                        "<document><DataVOS><DataVO><n>r</n><idVO>12</idVO></DataVO></DataVOS></document>");
                  }},
        IndexCase{"OtherFieldWritten",
                  [](const XMLCursorPtr& d) { RecordNamed(d, "a")->SetValue("Photo1", "x.jpg"); }},
        IndexCase{"RawDomEdit",
                  [](const XMLCursorPtr& d) {
                    xmlNodePtr record = d->Select("/document/DataVOS/DataVO[n='c']")->XMLDOMNode();
                    xmlNodeSetContent(xmlLastElementChild(record), BAD_CAST "13");
                  }}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace karbex

// The text of the document, byte for byte: the exporters rewrite it with
// literal markers, so it is pinned by golden files (fixtures/vehicles.*).
#include <gtest/gtest.h>

#include "cursor_test_helpers.h"
#include "test_support.h"

namespace karbex {
namespace {

using testing::Fixture;
using testing::LoadedFrom;
using testing::ReadFileBytes;
using testing::TempDir;

XMLCursorPtr LoadedFixture() {
  XMLCursorPtr document = CreateXMLCursor();
  document->Load(Fixture("vehicles.xml").string());
  return document;
}

std::string SavedBytes(const XMLCursorPtr& cursor) {
  TempDir dir;
  cursor->Save((dir / "out.xml").string());
  return ReadFileBytes(dir / "out.xml");
}

// The edits behind vehicles.edited.saved.expected, on the second record.
void EditSecondRecord(const XMLCursorPtr& document) {
  XMLCursorPtr record = document->Select("/document/DataVOS/DataVO[idVO=13]");
  record->SetAttribute("statut", "neuf & \"récent\" <x>");
  record->SetValue("Marque", "Dacia");
  record->SetValue("Prix", "10 500 €");
  record->SetValue("Couleur", "");
  record->AddChild("Options", "");
  record->SetValue("Commentaire", "L’offre > 2 ans");
}

struct GoldenCase {
  std::string name;
  void (*edit)(const XMLCursorPtr&);
  std::string (*text)(const XMLCursorPtr&);
  std::string expectedFile;
  friend void PrintTo(const GoldenCase& c, std::ostream* os) { *os << c.name; }
};

class VehiclesGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(VehiclesGolden, MatchesTheGoldenFile) {
  XMLCursorPtr document = LoadedFixture();
  GetParam().edit(document);
  EXPECT_EQ(GetParam().text(document), ReadFileBytes(Fixture(GetParam().expectedFile)));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VehiclesGolden,
    ::testing::Values(
        GoldenCase{"XML", [](const XMLCursorPtr&) {}, [](const XMLCursorPtr& c) { return c->XML(); },
                   "vehicles.text.expected"},
        GoldenCase{"ParentXMLOfTheRoot", [](const XMLCursorPtr&) {},
                   [](const XMLCursorPtr& c) { return c->ParentXML(); }, "vehicles.text.expected"},
        GoldenCase{"Save", [](const XMLCursorPtr&) {}, &SavedBytes, "vehicles.saved.expected"},
        GoldenCase{"SaveAfterEdits", &EditSecondRecord, &SavedBytes, "vehicles.edited.saved.expected"}),
    [](const auto& info) { return info.param.name; });

// Carriage returns aside (written as they are, a parser reads CR LF as LF).
TEST(CursorSerialisation, TextOfTheDocumentReadsBackToTheSameText) {
  XMLCursorPtr document = LoadedFixture();
  document->Select("//Texte")->SetValue(".", "sans retour");
  const std::string text = document->XML();
  EXPECT_EQ(LoadedFrom(text)->XML(), text);
}

TEST(CursorSerialisation, RecordAndContainerTexts) {
  XMLCursorPtr record = LoadedFixture()->Select("/document/DataVOS/DataVO[2]");
  EXPECT_EQ(record->XML(),
            "<DataVO><idVO>13</idVO><Marque>Renault</Marque><Notes xml:space=\"preserve\">  </Notes>"
            "<Vide></Vide></DataVO>");
  EXPECT_EQ(record->ParentXML().substr(0, 45), "<DataVOS EOF=\"1\" RecordName=\"DataVO\"><DataVO>");
  EXPECT_EQ(record->Select("Marque/text()")->XML(), "Renault");
}

struct FormCase {
  std::string name;
  void (*edit)(const XMLCursorPtr&);
  std::string expected;
  friend void PrintTo(const FormCase& c, std::ostream* os) { *os << c.name; }
};

class EmptyElementForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(EmptyElementForm, IsWrittenAsRecordedOrMade) {
  XMLCursorPtr root = LoadedFrom("<r><short/><long></long><full>x</full></r>");
  GetParam().edit(root);
  EXPECT_EQ(root->XML(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EmptyElementForm,
    ::testing::Values(
        FormCase{"AsParsed", [](const XMLCursorPtr&) {}, "<r><short/><long></long><full>x</full></r>\r\n"},
        FormCase{"CreatedEmpty", [](const XMLCursorPtr& r) { r->AppendChild("n", ""); },
                 "<r><short/><long></long><full>x</full><n/></r>\r\n"},
        FormCase{"TextSetToEmpty", [](const XMLCursorPtr& r) { r->SetValue("short", ""); },
                 "<r><short></short><long></long><full>x</full></r>\r\n"},
        FormCase{"TextRemoved", [](const XMLCursorPtr& r) { r->Select("full/text()")->Delete(); },
                 "<r><short/><long></long><full></full></r>\r\n"},
        FormCase{"CreatedBySetValue", [](const XMLCursorPtr& r) { r->SetValue("n", ""); },
                 "<r><short/><long></long><full>x</full><n></n></r>\r\n"},
        FormCase{"Copied",
                 [](const XMLCursorPtr& r) { r->AppendXMLCursor(LoadedFrom("<c><s/><l></l></c>")); },
                 "<r><short/><long></long><full>x</full><c><s/><l></l></c></r>\r\n"}),
    [](const auto& info) { return info.param.name; });

TEST(CursorSerialisation, CDataSectionsSurviveWhatTheyCannotHold) {
  TempDir dir;
  XMLCursorPtr root = LoadedFrom("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><r/>");
  root->SetCDATA("c", "a]]>b €");
  EXPECT_EQ(root->GetValue("c"), "a]]>b €");
  EXPECT_EQ(SavedBytes(root),
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
            "<r><c><![CDATA[a]]]]><![CDATA[>b ]]>&#8364;<![CDATA[]]></c></r>\r\n");
}

TEST(CursorSerialisation, Windows1252KeepsWhatItHolds) {
  XMLCursorPtr root = LoadedFrom("<?xml version=\"1.0\" encoding=\"Windows-1252\"?><r/>");
  root->SetValue("t", "L’offre € ✓");
  EXPECT_EQ(
      SavedBytes(root),
      "<?xml version=\"1.0\" encoding=\"Windows-1252\"?>\r\n<r><t>L\x92offre \x80 &#10003;</t></r>\r\n");
}

TEST(CursorSerialisation, DeclarationKeepsStandalone) {
  EXPECT_EQ(LoadedFrom("<?xml version='1.0' standalone='yes'?><r/>")->XML(),
            "<?xml version=\"1.0\" standalone=\"yes\"?>\r\n<r/>\r\n");
}

TEST(CursorPrettyXML, IndentsElementsAndDropsTheRest) {
  XMLCursorPtr document =
      LoadedFrom("<?xml version=\"1.0\"?><!--c--><document><a x=\"1\">t<?pi?></a><b/><!--d--></document>");
  EXPECT_EQ(document->PrettyXML(), "<document>\n  <a x=\"1\">t</a>\n  <b/>\n</document>\n");
  EXPECT_EQ(document->Select("a")->PrettyXML(), "<a x=\"1\">t</a>\n");
}

TEST(CursorPrettyXML, WritesNoNamespaceDeclarations) {
  XMLCursorPtr document =
      LoadedFrom("<v:document xmlns:v=\"urn:vo\" xmlns=\"urn:d\"><v:a v:x=\"1\"/><b/></v:document>");
  EXPECT_EQ(document->PrettyXML(), "<v:document>\n  <v:a v:x=\"1\"/>\n  <b/>\n</v:document>\n");
  EXPECT_EQ(document->Select("v:a")->PrettyXML(), "<v:a v:x=\"1\"/>\n");
}

// The transformation's result loses its first content-type META tag, whatever
// produced it.
TEST(CursorPrettyXML, DropsTheFirstContentTypeMetaTag) {
  const std::string meta = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\">";
  XMLCursorPtr document = LoadedFrom("<r>" + meta + "x</META>" + meta + "y</META></r>");
  EXPECT_EQ(document->PrettyXML(), "<r>\n  x</META>\n  " + meta + "y</META>\n</r>\n");
}

}  // namespace
}  // namespace karbex

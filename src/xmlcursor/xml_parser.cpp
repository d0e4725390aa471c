#include "xmlcursor/xml_parser.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <vector>

#include "platform/text.h"
#include "xmlcursor/node_walk.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {
namespace {

// No network, and none of the options that would read a DTD or substitute
// external entities. CDATA sections stay what they are.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOWARNING;

// Longest stretch of the failing line shown on each side of the error.
constexpr std::ptrdiff_t kSourceContext = 200;

struct ParseError {
  bool captured = false;
  int code = 0;
  int line = 0;
  int column = 0;
  std::string sourceLine;
  std::string reason;
};

// What the parser callbacks of one parse share.
struct ParseState {
  EmptyElementForms forms;
  ParseError error;
};

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool IsLineBreak(xmlChar c) { return c == '\n' || c == '\r'; }

// Start of the UTF-8 character that holds `p`, not before `floor`.
const xmlChar* CharStart(const xmlChar* p, const xmlChar* floor) {
  while (p > floor && (*p & 0xC0) == 0x80) --p;
  return p;
}

// The text of the line the parser stands on, around its position.
std::string CurrentLineText(const xmlParserInputPtr input) {
  if (input == nullptr || input->base == nullptr || input->cur == nullptr) return "";
  const xmlChar* end = input->end != nullptr ? input->end : input->cur + xmlStrlen(input->cur);
  const xmlChar* cur = std::min(input->cur, end);
  const xmlChar* begin = cur;
  while (begin > input->base && !IsLineBreak(begin[-1]) && cur - begin < kSourceContext) --begin;
  const xmlChar* stop = cur;
  while (stop < end && !IsLineBreak(*stop) && stop - cur < kSourceContext) ++stop;
  begin = CharStart(begin, input->base);
  if (stop < end) stop = CharStart(stop, begin);  // no character cut in two
  return std::string(reinterpret_cast<const char*>(begin), static_cast<std::size_t>(stop - begin));
}

ParseState& StateOf(xmlParserCtxtPtr ctxt) { return *static_cast<ParseState*>(ctxt->_private); }

// Keeps the first error: later ones are mostly consequences of it.
void OnParserError(void* userData, xmlErrorPtr error) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  ParseError& kept = StateOf(ctxt).error;
  if (kept.captured || error == nullptr || error->level < XML_ERR_ERROR) return;
  kept.captured = true;
  kept.code = error->code;
  kept.line = error->line;
  kept.column = error->int2;
  kept.sourceLine = CurrentLineText(ctxt->input);
  kept.reason = Trim(error->message != nullptr ? error->message : "");
}

// Called once the element is complete: an empty-element tag leaves the parser
// just after its "/>", an end tag just after "</name>".
void OnEndElement(void* userData, const xmlChar* localName, const xmlChar* prefix, const xmlChar* uri) {
  auto* ctxt = static_cast<xmlParserCtxtPtr>(userData);
  const xmlParserInputPtr input = ctxt->input;
  const bool emptyTag = ctxt->node != nullptr && input->cur - input->base >= 2 && input->cur[-2] == '/' &&
                        input->cur[-1] == '>';
  if (emptyTag) StateOf(ctxt).forms.MarkShort(ctxt->node);
  xmlSAX2EndElementNs(userData, localName, prefix, uri);
}

// Never hands the parser another document, whatever the text asks for.
xmlParserInputPtr RefuseExternalEntity(void*, const xmlChar*, const xmlChar*) { return nullptr; }

std::string ParseErrorText(const ParseError& error, const std::string& url) {
  return "Error " + std::to_string(error.code) + " on line " + std::to_string(error.line) + ", char " +
         std::to_string(error.column) + " in \"" + url + "\"\r\n" + error.sourceLine + "\r\n" + error.reason;
}

bool IsBlank(const xmlChar* text) {
  if (text == nullptr) return true;
  for (; *text != 0; ++text)
    if (!IsXmlSpace(static_cast<char>(*text))) return false;
  return true;
}

// Whitespace-only text between elements is not part of the data: drop it, as
// the DOM the exporters were written for does, except under xml:space="preserve".
void RemoveBlankText(xmlDocPtr doc) {
  const auto top = reinterpret_cast<xmlNodePtr>(doc);
  std::vector<xmlNodePtr> blanks;
  for (xmlNodePtr node = top; node != nullptr; node = NextInSubtree(node, top)) {
    if (node->type == XML_TEXT_NODE && IsBlank(node->content) && xmlNodeGetSpacePreserve(node->parent) != 1)
      blanks.push_back(node);
  }
  for (xmlNodePtr blank : blanks) {
    xmlUnlinkNode(blank);
    xmlFreeNode(blank);
  }
}

// The declaration as the parser read it.
XmlDeclaration ParsedDeclaration(const xmlDoc& doc) {
  XmlDeclaration declaration;
  declaration.present = doc.standalone != -1;
  declaration.version = doc.version != nullptr ? reinterpret_cast<const char*>(doc.version) : "1.0";
  if (doc.encoding != nullptr) declaration.encoding = reinterpret_cast<const char*>(doc.encoding);
  if (doc.standalone >= 0) declaration.standalone = doc.standalone == 1 ? "yes" : "no";
  return declaration;
}

// The encoding named by the declaration at the start of `text` ("" when it
// names none). The parser has accepted the text, so the declaration is
// well-formed.
std::string DeclaredEncoding(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  if (text.substr(0, 5) != "<?xml") return "";
  const std::string_view declaration = text.substr(5, text.find("?>") - 5);
  return PseudoAttribute(declaration, "encoding");
}

using ParserCtxtHandle =
    std::unique_ptr<xmlParserCtxt, decltype([](xmlParserCtxtPtr c) { xmlFreeParserCtxt(c); })>;

ParsedXml Parse(std::string_view bytes, const std::string& url, bool asUnicodeText) {
  if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) throw XMLCursorError("Document too large: " + url);
  ParserCtxtHandle ctxt(xmlCreateMemoryParserCtxt(bytes.data(), static_cast<int>(bytes.size())));
  if (!ctxt) throw XMLCursorError("Out of memory creating the XML parser");
  ParseState state;
  ctxt->_private = &state;
  ctxt->sax->serror = OnParserError;
  ctxt->sax->endElementNs = OnEndElement;
  ctxt->sax->resolveEntity = RefuseExternalEntity;
  ctxt->sax->externalSubset = nullptr;
  int options = kParseOptions;
  if (asUnicodeText) {
    xmlSwitchEncoding(ctxt.get(), XML_CHAR_ENCODING_UTF8);
    options |= XML_PARSE_IGNORE_ENC;
  }
  xmlCtxtUseOptions(ctxt.get(), options);

  xmlParseDocument(ctxt.get());
  XmlDocHandle doc(ctxt->myDoc);
  ctxt->myDoc = nullptr;
  if (!doc || !ctxt->wellFormed || !ctxt->nsWellFormed) {
    if (!state.error.captured) {
      state.error.code = ctxt->lastError.code;
      state.error.reason = Trim(ctxt->lastError.message ? ctxt->lastError.message : "");
    }
    throw XMLCursorError(ParseErrorText(state.error, url));
  }
  RemoveBlankText(doc.get());
  XmlDeclaration declaration = ParsedDeclaration(*doc);
  // Parsing a text as Unicode made libxml2 ignore the encoding it names; the
  // document still names it, and Save encodes by it.
  if (asUnicodeText && declaration.present) declaration.encoding = DeclaredEncoding(bytes);
  AddDeclarationNode(doc.get(), declaration);
  return ParsedXml{std::move(doc), std::move(state.forms)};
}

}  // namespace

ParsedXml ParseXmlBytes(std::string_view bytes, const std::string& url) { return Parse(bytes, url, false); }

ParsedXml ParseXmlText(std::string_view utf8Text) { return Parse(utf8Text, "", true); }

std::string UnreadableFileText(const std::string& url) {
  ParseError error;
  error.code = XML_IO_LOAD_ERROR;
  error.reason = "failed to load external entity \"" + url + "\"";
  return ParseErrorText(error, url);
}

}  // namespace karbex

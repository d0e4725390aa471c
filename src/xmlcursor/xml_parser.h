#pragma once
// Safe parsing of the documents the cursor loads: non-validating, no network,
// no DTD or external entity ever read (a document must never make the program
// open another file or reach a host), whitespace-only text between elements
// removed, the form of every empty element recorded.
#include <libxml/tree.h>

#include <memory>
#include <string>
#include <string_view>

#include "xmlcursor/empty_forms.h"
#include "xmlcursor/xml_declaration.h"

namespace karbex {

struct XmlDocFree {
  void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using XmlDocHandle = std::unique_ptr<xmlDoc, XmlDocFree>;

// The parsed document holds its XML declaration as its first node.
struct ParsedXml {
  XmlDocHandle doc;
  EmptyElementForms forms;
};

// Bytes of a file, decoded as their byte order mark or declaration says. `url`
// names the file in parse errors. Throws XMLCursorError with the parse-error
// text "Error <code> on line <l>, char <c> in "<url>"\r\n<source line>\r\n<reason>".
ParsedXml ParseXmlBytes(std::string_view bytes, const std::string& url);

// A Unicode text (UTF-8), parsed as such whatever encoding its declaration
// names; its declaration (version, encoding, standalone) is kept. Parse errors
// as above, with an empty URL.
ParsedXml ParseXmlText(std::string_view utf8Text);

// The parse-error text for a file that could not be read at all.
std::string UnreadableFileText(const std::string& url);

}  // namespace karbex

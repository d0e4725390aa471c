/*
 * Reads, rebuilds and writes the XML declaration, which is kept as a processing instruction named
 * "xml" at the head of a libxml2 document. DeclarationOf parses the text of the first top-level
 * node with PseudoAttribute. AddDeclarationNode turns an XmlDeclaration back into such a node and
 * places it before every other top-level node. DeclarationText renders the "<?xml ...?>" line.
 * Both the node text and the written line come from PseudoAttributes, so they list version,
 * encoding and standalone in the same order.
 */
#include "xmlcursor/xml_declaration.h"

#include "xmlcursor/xml_cursor.h"

namespace karbex {
namespace {

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// version="1.0" encoding="..." standalone="...", as the declaration is written.
std::string PseudoAttributes(const XmlDeclaration& declaration, bool withEncoding) {
  std::string text = "version=\"" + declaration.version + "\"";
  // The encoding is written only when the caller asks for it and the declaration names one;
  // standalone is written whenever it is set.
  if (withEncoding && !declaration.encoding.empty()) text += " encoding=\"" + declaration.encoding + "\"";
  if (!declaration.standalone.empty()) text += " standalone=\"" + declaration.standalone + "\"";
  return text;
}

}  // namespace

bool IsDeclarationNode(const xmlNode* node) {
  return node->type == XML_PI_NODE && xmlStrEqual(node->name, BAD_CAST "xml");
}

XmlDeclaration DeclarationOf(const xmlDoc* doc) {
  XmlDeclaration declaration;
  const xmlNode* first = doc->children;
  // Only the first top-level node counts: a document that opens with a comment reports no
  // declaration.
  if (first == nullptr || !IsDeclarationNode(first)) return declaration;
  const std::string_view text =
      first->content != nullptr ? reinterpret_cast<const char*>(first->content) : std::string_view();
  declaration.present = true;
  declaration.version = PseudoAttribute(text, "version");
  // A declaration whose text names no version still reports "1.0".
  if (declaration.version.empty()) declaration.version = "1.0";
  declaration.encoding = PseudoAttribute(text, "encoding");
  declaration.standalone = PseudoAttribute(text, "standalone");
  return declaration;
}

void AddDeclarationNode(xmlDocPtr doc, const XmlDeclaration& declaration) {
  if (!declaration.present) return;
  xmlNodePtr node = xmlNewDocPI(doc, BAD_CAST "xml", BAD_CAST PseudoAttributes(declaration, true).c_str());
  if (node == nullptr) throw XMLCursorError("Out of memory creating the XML declaration");
  if (doc->children != nullptr) {
    // Inserting before the current first child keeps the declaration first even when the tree
    // already has nodes.
    xmlAddPrevSibling(doc->children, node);
  } else {
    xmlAddChild(reinterpret_cast<xmlNodePtr>(doc), node);
  }
}

std::string DeclarationText(const XmlDeclaration& declaration, bool withEncoding) {
  if (!declaration.present) return "";
  return "<?xml " + PseudoAttributes(declaration, withEncoding) + "?>";
}

// Example: for name "encoding" in the text version="1.0" encoding='UTF-8', the name is found at 14
// after a space. The "=" is at 22 and the opening quote at 23. The matching quote is at 29, so the
// function returns the 5 characters "UTF-8".
std::string PseudoAttribute(std::string_view text, std::string_view name) {
  std::size_t at = 0;
  while ((at = text.find(name, at)) != std::string_view::npos) {
    std::size_t p = at + name.size();
    // Requiring a space or the start of the text before the name keeps "xencoding" from matching
    // "encoding".
    const bool startsWord = at == 0 || IsXmlSpace(text[at - 1]);
    while (p < text.size() && IsXmlSpace(text[p])) ++p;
    if (startsWord && p < text.size() && text[p] == '=') {
      ++p;
      while (p < text.size() && IsXmlSpace(text[p])) ++p;
      if (p >= text.size()) return "";
      // The value ends at the next occurrence of whatever character follows "=", so both ' and "
      // quoting work.
      const std::size_t close = text.find(text[p], p + 1);
      if (close == std::string_view::npos) return "";
      return std::string(text.substr(p + 1, close - p - 1));
    }
    // The search resumes past the name, so the loop moves forward on each miss.
    at = p;
  }
  return "";
}

}  // namespace karbex

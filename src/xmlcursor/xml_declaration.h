#pragma once
// The XML declaration of a document. As in the DOM the exporters were written
// for, it is a node of the document: the first of its top-level nodes, a
// processing instruction named "xml" whose text holds the pseudo-attributes
// (version="1.0" encoding="ISO-8859-15"). A cursor over the top-level nodes
// stands on it, and removing it removes the declaration: the document is then
// written without one, in UTF-8.
#include <libxml/tree.h>

#include <string>
#include <string_view>

namespace karbex {

struct XmlDeclaration {
  bool present = false;
  std::string version;
  std::string encoding;    // "" when the declaration names none
  std::string standalone;  // "" when the declaration has none
};

// A processing instruction named "xml" is a declaration: the parser accepts
// no other under that name.
bool IsDeclarationNode(const xmlNode* node);

// The declaration the document holds (not present when it has none).
XmlDeclaration DeclarationOf(const xmlDoc* doc);

// Puts the declaration first among the document's nodes (nothing when not
// present).
void AddDeclarationNode(xmlDocPtr doc, const XmlDeclaration& declaration);

// "<?xml version=... ?>" with or without its encoding, "" when not present.
std::string DeclarationText(const XmlDeclaration& declaration, bool withEncoding);

// The value of a pseudo-attribute in the text of a declaration ("" when
// absent).
std::string PseudoAttribute(std::string_view text, std::string_view name);

}  // namespace karbex

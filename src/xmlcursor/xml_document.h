#pragma once
// The document the cursors derived from one another share, and every edit made
// to it. It owns the libxml2 tree and everything that must live as long: the
// nodes removed from the tree (a snapshot selection may still hold them and
// read them), the trees replaced by a later load (other cursors may still stand
// on their nodes), the recorded form of empty elements, the XPath context and
// the selection index. Edits go through here so that the caches that depend on
// the tree learn of them. The XML declaration is the first node of the tree
// (xml_declaration.h).
#include <libxml/tree.h>

#include <cstdint>
#include <string>
#include <vector>

#include "xmlcursor/empty_forms.h"
#include "xmlcursor/xml_declaration.h"
#include "xmlcursor/selection_index.h"
#include "xmlcursor/xml_parser.h"
#include "xmlcursor/xpath_engine.h"

namespace karbex {

class XmlDocument {
 public:
  // An empty document: no declaration, no node.
  XmlDocument();
  ~XmlDocument();
  XmlDocument(const XmlDocument&) = delete;
  XmlDocument& operator=(const XmlDocument&) = delete;

  xmlDocPtr Doc() const { return doc_; }
  xmlNodePtr DocumentNode() const { return reinterpret_cast<xmlNodePtr>(doc_); }
  XmlDeclaration Declaration() const { return DeclarationOf(doc_); }
  const EmptyElementForms& Forms() const { return forms_; }

  // The loaded content replaces the tree; the nodes of the old one stay valid.
  void Replace(ParsedXml parsed);

  // Counts the edits that change a node's content: a live list re-reads its
  // nodes when it moved on.
  std::uint64_t Generation() const { return generation_; }
  // Once the raw tree has been handed out, edits may bypass this class: caches
  // of the tree are no longer used.
  bool Trusted() const { return trusted_; }
  void Distrust();

  // XPath selection from `context` (through the index when it applies).
  std::vector<xmlNodePtr> Select(xmlNodePtr context, const std::string& xpath, const XPathVars& vars);
  xmlNodePtr SelectFirst(xmlNodePtr context, const std::string& xpath, const XPathVars& vars);

  // A new element named `name` (a prefix must be declared where it goes),
  // holding `value` when not empty, put as the last child of `parent`, as the
  // first, or just before or after `sibling`. Returns it.
  xmlNodePtr AppendNewElement(xmlNodePtr parent, const std::string& name, const std::string& value);
  xmlNodePtr PrependNewElement(xmlNodePtr parent, const std::string& name, const std::string& value);
  xmlNodePtr InsertNewElementBefore(xmlNodePtr sibling, const std::string& name, const std::string& value);
  xmlNodePtr InsertNewElementAfter(xmlNodePtr sibling, const std::string& name, const std::string& value);
  // A new CDATA section holding `value`, as the last child of `parent`.
  void AppendCData(xmlNodePtr parent, const std::string& value);
  // A deep copy of a node of `source` (any document), put as the last child of
  // `parent` or just before `sibling`.
  void AppendCopy(xmlNodePtr parent, const xmlNode* node, const XmlDocument& source);
  void InsertCopyBefore(xmlNodePtr sibling, const xmlNode* node, const XmlDocument& source);
  // Unlinks the node; it stays readable until the document ends.
  void Remove(xmlNodePtr node);
  // The node's text: an element's children are replaced by one text node
  // holding `value` (none when empty), and the element is then written with
  // both tags; an attribute, text, CDATA or comment gets `value` as its value.
  void SetText(xmlNodePtr node, const std::string& value);
  void SetAttribute(xmlNodePtr element, const std::string& name, const std::string& value);

 private:
  enum class Where { LastChildOf, Before, After };
  // New nodes belong to the tree of the parent they are made for (which may
  // be a tree replaced by a later load).
  xmlNodePtr NewElement(const std::string& name, const std::string& value, xmlNodePtr parent);
  xmlNodePtr CopyOf(const xmlNode* node, const XmlDocument& source, xmlDocPtr target);
  void CheckCanHold(const xmlNode* parent, xmlElementType childType) const;
  // Checks first, then creates: a refused node is never made.
  template <typename MakeNode>
  xmlNodePtr Link(xmlNodePtr place, Where where, xmlElementType type, MakeNode makeNode);
  void Edited(const xmlNode* place, std::vector<const xmlNode*> subtrees);
  void Unlink(xmlNodePtr node);
  void FreeAll();

  xmlDocPtr doc_;
  EmptyElementForms forms_;
  std::vector<xmlDocPtr> replacedDocs_;
  std::vector<xmlNodePtr> removedNodes_;
  XPathEngine xpath_;
  SelectionIndex index_;
  std::uint64_t generation_ = 0;
  bool trusted_ = true;
};

}  // namespace karbex

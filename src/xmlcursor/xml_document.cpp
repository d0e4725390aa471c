/*
 * Wraps one libxml2 tree and routes every structural edit through XmlDocument, so the selection
 * index, the generation counter and the recorded empty-element forms follow the tree. Insertions
 * go through Link. Link checks where the node may stand, builds it with the supplied factory,
 * reports the edit through Edited, then splices the node in with LinkNode. Removed nodes and
 * replaced trees are only set aside, and FreeAll frees them all at destruction, so pointers handed
 * out earlier stay readable. Select uses the index only while the document is trusted and the
 * context belongs to the current tree.
 */
#include "xmlcursor/xml_document.h"

#include "xmlcursor/node_walk.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {
namespace {

// Any element among the document node's children counts as the root; CheckCanHold uses this to
// refuse a second one.
bool HasRootElement(const xmlNode* documentNode) {
  for (const xmlNode* node = documentNode->children; node != nullptr; node = node->next)
    if (node->type == XML_ELEMENT_NODE) return true;
  return false;
}

// Kinds that may be copied into an element; attributes, document nodes and DTDs are refused.
bool IsContentKind(xmlElementType type) {
  return type == XML_ELEMENT_NODE || type == XML_TEXT_NODE || type == XML_CDATA_SECTION_NODE ||
         type == XML_COMMENT_NODE || type == XML_PI_NODE || type == XML_ENTITY_REF_NODE;
}

// Only these may stand directly under the document node, so text, CDATA and entity references are
// refused there.
bool IsTopLevelKind(xmlElementType type) {
  return type == XML_ELEMENT_NODE || type == XML_COMMENT_NODE || type == XML_PI_NODE;
}

// Throws instead of returning null, so callers link the result without checking.
xmlNodePtr NewText(xmlDocPtr doc, const std::string& value) {
  xmlNodePtr text = xmlNewDocTextLen(doc, BAD_CAST value.data(), static_cast<int>(value.size()));
  if (text == nullptr) throw XMLCursorError("Out of memory creating a text");
  return text;
}

// Puts the unattached node under `parent`, before `before` (last when
// nullptr). Unlike libxml2's own insertions it never merges a text node into a
// neighbouring one: every node inserted stays a node, as in a DOM.
void LinkNode(xmlNodePtr parent, xmlNodePtr before, xmlNodePtr node) {
  // Example: a parent holds A and B, and `before` is B. The node's prev becomes A, A->next becomes
  // the node, B->prev becomes the node, and last is unchanged. If the parent is empty and `before`
  // is null, both children and last become the node.
  node->parent = parent;
  node->next = before;
  node->prev = before != nullptr ? before->prev : parent->last;
  if (node->prev != nullptr) {
    node->prev->next = node;
  } else {
    parent->children = node;
  }
  if (before != nullptr) {
    before->prev = node;
  } else {
    parent->last = node;
  }
}

// Preorder walk from `top` through NextInSubtree, with `top` itself included when it is an
// element.
std::vector<const xmlNode*> ElementsIn(const xmlNode* top) {
  std::vector<const xmlNode*> elements;
  for (const xmlNode* node = top; node != nullptr; node = NextInSubtree(node, top))
    if (node->type == XML_ELEMENT_NODE) elements.push_back(node);
  return elements;
}

// The DOM's name of a node kind.
std::string NodeKindName(const xmlNode* node) {
  switch (node->type) {
    case XML_ELEMENT_NODE:
      return "element";
    case XML_ATTRIBUTE_NODE:
      return "attribute";
    case XML_TEXT_NODE:
      return "text";
    case XML_CDATA_SECTION_NODE:
      return "cdatasection";
    case XML_ENTITY_REF_NODE:
      return "entityreference";
    case XML_PI_NODE:
      return "processinginstruction";
    case XML_COMMENT_NODE:
      return "comment";
    case XML_DOCUMENT_NODE:
      return "document";
    case XML_DTD_NODE:
      return "documenttype";
    default:
      return "other";
  }
}

[[noreturn]] void RefuseNodeKind(const xmlNode* node) {
  throw XMLCursorError("This operation cannot be performed with a node of type " + NodeKindName(node) + ".");
}

// The declaration opens the document: nothing may precede it, and a copy of it
// would stand anywhere else.
[[noreturn]] void RefuseMisplacedDeclaration() {
  throw XMLCursorError("The XML declaration is allowed only at the start of the document.");
}

}  // namespace

// The new tree has no children, so DeclarationOf reports no declaration until Replace brings one.
XmlDocument::XmlDocument() : doc_(xmlNewDoc(BAD_CAST "1.0")) {
  if (doc_ == nullptr) throw XMLCursorError("Out of memory creating an XML document");
}

XmlDocument::~XmlDocument() { FreeAll(); }

void XmlDocument::FreeAll() {
  // Removed nodes first: their names may live in their document's dictionary.
  for (xmlNodePtr node : removedNodes_) xmlFreeNode(node);
  for (xmlDocPtr doc : replacedDocs_) xmlFreeDoc(doc);
  xmlFreeDoc(doc_);
}

// The old tree is kept rather than freed. The index is cleared because it describes the old tree.
// The generation bump makes live lists re-read, and XPath prefixes are taken from the new root.
void XmlDocument::Replace(ParsedXml parsed) {
  replacedDocs_.push_back(doc_);
  doc_ = parsed.doc.release();
  forms_.Merge(std::move(parsed.forms));
  index_.Clear();
  ++generation_;
  xpath_.UseNamespacesOf(xmlDocGetRootElement(doc_));
}

// Nothing in this class sets trusted_ back, so once distrusted the index stays unused for the
// document's lifetime.
void XmlDocument::Distrust() {
  trusted_ = false;
  index_.Clear();
}

void XmlDocument::Edited(const xmlNode* place, std::vector<const xmlNode*> subtrees) {
  ++generation_;
  index_.Forget(DocumentEdit{place, std::move(subtrees)});
}

std::vector<xmlNodePtr> XmlDocument::Select(xmlNodePtr context, const std::string& xpath,
                                            const XPathVars& vars) {
  // A context inside a replaced tree goes straight to the XPath engine. An empty result from the
  // index means it cannot answer this query.
  if (trusted_ && context->doc == doc_) {
    if (auto indexed = index_.Select(doc_, xpath_, xpath, vars)) return std::move(*indexed);
  }
  return xpath_.Select(context, xpath, vars);
}

xmlNodePtr XmlDocument::SelectFirst(xmlNodePtr context, const std::string& xpath, const XPathVars& vars) {
  const std::vector<xmlNodePtr> nodes = Select(context, xpath, vars);
  return nodes.empty() ? nullptr : nodes.front();
}

xmlNodePtr XmlDocument::NewElement(const std::string& name, const std::string& value, xmlNodePtr parent) {
  // The name is split at the first colon: "a:b:c" gives prefix "a" and local name "b:c", which
  // fails the NCName check and throws.
  const std::size_t colon = name.find(':');
  const std::string prefix = colon == std::string::npos ? "" : name.substr(0, colon);
  const std::string localName = colon == std::string::npos ? name : name.substr(colon + 1);
  if (xmlValidateNCName(BAD_CAST localName.c_str(), 0) != 0 ||
      (colon != std::string::npos && xmlValidateNCName(BAD_CAST prefix.c_str(), 0) != 0))
    throw XMLCursorError("Invalid element name: \"" + name + "\"");
  xmlNsPtr ns = nullptr;
  if (!prefix.empty()) {
    // The prefix is resolved in the scope of the parent the element will join, not on the element
    // itself.
    ns = xmlSearchNs(parent->doc, parent, BAD_CAST prefix.c_str());
    if (ns == nullptr) throw XMLCursorError("Reference to undeclared namespace prefix: '" + prefix + "'");
  }
  xmlNodePtr element = xmlNewDocNode(parent->doc, ns, BAD_CAST localName.c_str(), nullptr);
  if (element == nullptr) throw XMLCursorError("Out of memory creating an element");
  // An empty value leaves no child and records the element as written in short form; otherwise it
  // gets one text child.
  if (value.empty()) {
    forms_.MarkShort(element);
  } else {
    LinkNode(element, nullptr, NewText(parent->doc, value));
  }
  return element;
}

xmlNodePtr XmlDocument::CopyOf(const xmlNode* node, const XmlDocument& source, xmlDocPtr target) {
  if (!IsContentKind(node->type))
    throw XMLCursorError("Cannot copy a node of type " + NodeKindName(node) + " into an element");
  if (IsDeclarationNode(node)) RefuseMisplacedDeclaration();
  xmlNodePtr copy = xmlDocCopyNode(const_cast<xmlNodePtr>(node), target, 1);
  if (copy == nullptr) throw XMLCursorError("Out of memory copying a node");
  // Elements are copied one for one, in document order: their forms go along.
  const std::vector<const xmlNode*> originals = ElementsIn(node);
  const std::vector<const xmlNode*> copies = ElementsIn(copy);
  // Originals and copies are paired by index in document order; the bound on both sizes stops at
  // the shorter list.
  for (std::size_t i = 0; i < originals.size() && i < copies.size(); ++i)
    if (source.Forms().WrittenShort(originals[i])) forms_.MarkShort(copies[i]);
  return copy;
}

void XmlDocument::CheckCanHold(const xmlNode* parent, xmlElementType childType) const {
  // Under the document node, only top-level kinds are allowed and at most one element; any other
  // parent must be an element.
  if (parent->type == XML_DOCUMENT_NODE) {
    if (!IsTopLevelKind(childType))
      throw XMLCursorError("This node cannot stand at the top level of a document.");
    if (childType == XML_ELEMENT_NODE && HasRootElement(parent))
      throw XMLCursorError("Only one top level element is allowed in an XML document.");
    return;
  }
  if (parent->type != XML_ELEMENT_NODE) RefuseNodeKind(parent);
}

template <typename MakeNode>
xmlNodePtr XmlDocument::Link(xmlNodePtr place, Where where, xmlElementType type, MakeNode makeNode) {
  // LastChildOf appends under `place`. Before inserts ahead of `place`. After inserts ahead of
  // place->next, which appends when `place` is the last child.
  xmlNodePtr parent = where == Where::LastChildOf ? place : place->parent;
  xmlNodePtr before = where == Where::LastChildOf ? nullptr : where == Where::Before ? place : place->next;
  CheckCanHold(parent, type);
  // The declaration is always first, so inserting in front of it is the only way to precede it.
  if (before != nullptr && IsDeclarationNode(before)) RefuseMisplacedDeclaration();
  // Checks run before makeNode, and the edit is reported before the node is spliced in.
  xmlNodePtr node = makeNode(parent);
  Edited(parent, {node});
  LinkNode(parent, before, node);
  return node;
}

xmlNodePtr XmlDocument::AppendNewElement(xmlNodePtr parent, const std::string& name,
                                         const std::string& value) {
  return Link(parent, Where::LastChildOf, XML_ELEMENT_NODE,
              [&](xmlNodePtr at) { return NewElement(name, value, at); });
}

xmlNodePtr XmlDocument::PrependNewElement(xmlNodePtr parent, const std::string& name,
                                          const std::string& value) {
  // At the top level of a document with a declaration, this inserts before the declaration and is
  // therefore refused.
  if (parent->children != nullptr) return InsertNewElementBefore(parent->children, name, value);
  return AppendNewElement(parent, name, value);
}

xmlNodePtr XmlDocument::InsertNewElementBefore(xmlNodePtr sibling, const std::string& name,
                                               const std::string& value) {
  return Link(sibling, Where::Before, XML_ELEMENT_NODE,
              [&](xmlNodePtr at) { return NewElement(name, value, at); });
}

xmlNodePtr XmlDocument::InsertNewElementAfter(xmlNodePtr sibling, const std::string& name,
                                              const std::string& value) {
  return Link(sibling, Where::After, XML_ELEMENT_NODE,
              [&](xmlNodePtr at) { return NewElement(name, value, at); });
}

void XmlDocument::AppendCData(xmlNodePtr parent, const std::string& value) {
  Link(parent, Where::LastChildOf, XML_CDATA_SECTION_NODE, [&](xmlNodePtr at) {
    return xmlNewCDataBlock(at->doc, BAD_CAST value.data(), static_cast<int>(value.size()));
  });
}

void XmlDocument::AppendCopy(xmlNodePtr parent, const xmlNode* node, const XmlDocument& source) {
  // The source node's type is checked before CopyOf makes anything.
  Link(parent, Where::LastChildOf, node->type, [&](xmlNodePtr at) { return CopyOf(node, source, at->doc); });
}

void XmlDocument::InsertCopyBefore(xmlNodePtr sibling, const xmlNode* node, const XmlDocument& source) {
  Link(sibling, Where::Before, node->type, [&](xmlNodePtr at) { return CopyOf(node, source, at->doc); });
}

void XmlDocument::Remove(xmlNodePtr node) {
  // The edit is reported while node->parent is still set, since unlinking clears it.
  Edited(node->parent, {node});
  Unlink(node);
}

// The node is detached but not freed; FreeAll frees it when the document ends.
void XmlDocument::Unlink(xmlNodePtr node) {
  xmlUnlinkNode(node);
  removedNodes_.push_back(node);
}

void XmlDocument::SetText(xmlNodePtr node, const std::string& value) {
  switch (node->type) {
    case XML_ELEMENT_NODE: {
      // Children are collected first because unlinking breaks the next chain the loop walks.
      std::vector<const xmlNode*> children;
      for (const xmlNode* child = node->children; child != nullptr; child = child->next)
        children.push_back(child);
      Edited(node, children);
      for (const xmlNode* child : children) Unlink(const_cast<xmlNodePtr>(child));
      if (!value.empty()) LinkNode(node, nullptr, NewText(node->doc, value));
      // Marked even when `value` is empty, so the element is then written with both tags rather
      // than in short form.
      forms_.MarkBothTags(node);
      break;
    }
    case XML_ATTRIBUTE_NODE:
      Edited(node, {});
      // Sets the value on the owning element under the attribute's own namespace and name.
      xmlSetNsProp(node->parent, node->ns, node->name, BAD_CAST value.c_str());
      break;
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
    case XML_COMMENT_NODE:
    case XML_PI_NODE:
      Edited(node, {});
      // Text-like nodes keep their identity; only their content changes in place.
      xmlNodeSetContentLen(node, BAD_CAST value.data(), static_cast<int>(value.size()));
      break;
    default:
      RefuseNodeKind(node);
  }
}

void XmlDocument::SetAttribute(xmlNodePtr element, const std::string& name, const std::string& value) {
  if (element->type != XML_ELEMENT_NODE) RefuseNodeKind(element);
  if (xmlValidateQName(BAD_CAST name.c_str(), 0) != 0)
    throw XMLCursorError("Invalid attribute name: \"" + name + "\"");
  // Attributes take no part in child lists nor in the index: no edit to report.
  xmlSetProp(element, BAD_CAST name.c_str(), BAD_CAST value.c_str());
}

}  // namespace karbex

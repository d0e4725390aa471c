#pragma once
// The XML record cursor: a position in a list of nodes ("records") of a shared
// libxml2 document. Every exporter loads its vehicle data document through it,
// walks the records, reads and rewrites values, takes the document back as text
// and saves it.
//
// Texts crossing this interface (values, XPath expressions, element names, file
// names) are UTF-8. File names are Windows-style, as the exporters build them;
// the cursor maps them onto the host itself.
//
// Node lists come in two kinds:
//  - a child list (from Select("*"), DocumentCursor and the insert operations)
//    is live: it always shows the node's current children;
//  - a selection (any other Select, Load, LoadXML) is a snapshot: a node removed
//    from the document stays in it at the same index, detached but readable, so a
//    filter loop "Delete when unwanted, then Next" skips nothing.
//
// Cursors derived from one another share the document; the document lives while
// any cursor refers to it, and so do the nodes removed from it.
//
// Operations that return a cursor return nullptr for "no result". Failures are
// thrown as XMLCursorError.
//
// Late-bound (scripting, type-library) access to the cursor is not provided: no
// caller needs it, so the cursor is a plain C++ interface.
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/error.h"

namespace karbex {

// A failure of a cursor operation. what() is the message in Windows-1252, like
// every error text of the exporters; Utf8Message() is the same text in UTF-8.
class XMLCursorError : public Error {
 public:
  explicit XMLCursorError(const std::string& utf8Message);
  const std::string& Utf8Message() const { return utf8Message_; }

 private:
  std::string utf8Message_;
};

// A named XPath variable ($name in an expression). Values taken from the data
// document are bound this way, never pasted into the expression text. The value
// is bound as an XPath string, or, when numericWhenPlainNumber is set and the
// value is a plain decimal number ("12", "-3", "4.50"), as an XPath number, so
// that "DataVO[idVO=$id]" selects exactly what "DataVO[idVO=12]" selects.
struct XPathVar {
  std::string name;
  std::string value;
  bool numericWhenPlainNumber = false;
};
using XPathVars = std::vector<XPathVar>;

class IXMLCursor;
using XMLCursorPtr = std::shared_ptr<IXMLCursor>;

class IXMLCursor {
 public:
  virtual ~IXMLCursor() = default;

  // New last child element of the current node; returns a cursor over that
  // child list positioned on it. On a cursor without document, the element
  // becomes the root of a new document and this cursor moves onto it.
  virtual XMLCursorPtr AppendChild(const std::string& name, const std::string& value) = 0;
  // Appends deep copies of the other cursor's records as children of the
  // current node (or, without document, makes the single record the root).
  virtual void AppendXMLCursor(const XMLCursorPtr& cursor) = 0;
  // XML text of the current node's parent.
  virtual std::string ParentXML() const = 0;
  virtual std::int32_t RecordCount() const = 0;
  // Removes the current node from the document.
  virtual void Delete() = 0;
  // New cursor over the document's top-level nodes (the XML declaration, when
  // the document has one, first); nullptr without document.
  virtual XMLCursorPtr DocumentCursor() = 0;
  // End of records (named Eof because EOF is a C macro).
  virtual bool Eof() const = 0;
  virtual void First() = 0;
  virtual std::string NodeName() const = 0;
  // Text of the first node the path selects from the current node ("" when
  // nothing matches or there is no current node); "." is the current node.
  virtual std::string GetValue(const std::string& path) const = 0;
  virtual std::string GetValue(const std::string& path, const XPathVars& vars) const = 0;
  virtual XMLCursorPtr InsertBefore(const std::string& name, const std::string& value) = 0;
  virtual XMLCursorPtr InsertAfter(const std::string& name, const std::string& value) = 0;
  virtual void Last() = 0;
  // Loads a file (Windows-style name); the record list then holds the root.
  virtual void Load(const std::string& fileName) = 0;
  // Parses the text as the Unicode it is, whatever encoding its declaration
  // names; its declaration (version, encoding, standalone) is kept.
  virtual void LoadXML(const std::string& xmlText) = 0;
  virtual void MoveTo(std::int32_t index) = 0;
  virtual void Next() = 0;
  virtual std::int32_t Position() const = 0;
  // Replaces the current node by copies of the other cursor's records.
  virtual void ReplaceWithXMLCursor(const XMLCursorPtr& cursor) = 0;
  // Writes the whole document, encoded as its declaration says (UTF-8 when it
  // names no encoding), creating missing folders.
  virtual void Save(const std::string& fileName) = 0;
  // "*" gives the live child list of the current node; any other expression a
  // snapshot of the nodes it selects from the current node. Always a cursor.
  virtual XMLCursorPtr Select(const std::string& xpath) = 0;
  virtual XMLCursorPtr Select(const std::string& xpath, const XPathVars& vars) = 0;
  virtual void SetAttribute(const std::string& name, const std::string& value) = 0;
  // Sets the text of the node the path selects, creating a missing element as
  // the current node's last child; "@name" sets an attribute.
  virtual void SetValue(const std::string& path, const std::string& value) = 0;
  virtual void SetCDATA(const std::string& path, const std::string& value) = 0;
  // XML text of the current node, or of the whole document (declaration without
  // encoding, every top-level node followed by CR LF) when the current node is
  // the root element or another top-level node.
  virtual std::string XML() const = 0;
  // Raw access for direct DOM work. Handing them out makes the cursor stop
  // trusting its caches of that document, since it can no longer see its edits.
  virtual xmlDocPtr XMLDOMDocument() = 0;
  virtual xmlNodePtr XMLDOMNode() = 0;
  // Indented XML text of the current node (no declaration, comments,
  // processing instructions or namespace declarations).
  virtual std::string PrettyXML() const = 0;
  virtual XMLCursorPtr PrependChild(const std::string& name, const std::string& value) = 0;
  // The edit of AppendChild, without the returned cursor.
  virtual void AddChild(const std::string& name, const std::string& value) = 0;

  // The indexed property Values: same as GetValue and SetValue.
  std::string Values(const std::string& path) const { return GetValue(path); }
  void SetValues(const std::string& path, const std::string& value) { SetValue(path, value); }
};

// An empty cursor: no document, no list, Position -1, Eof true.
XMLCursorPtr CreateXMLCursor();

}  // namespace karbex

/*
 * Implements the record cursor over a shared XmlDocument. Each TXMLCursor holds the document, a
 * NodeList of records (a live child list or a snapshot), the current node, its position and an end
 * flag. MoveTo sets these together and Next advances them. Edits go through XmlDocument and return
 * new cursors from CursorOn or NewCursor that share the same document. Text comes out through
 * SerializeNode, SerializeDocument or PrettyText. Load and LoadXML parse into the document, Save
 * encodes and writes it, and failures are rethrown as XMLCursorError prefixed with the operation's
 * name.
 */
#include "xmlcursor/xml_cursor.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/host_path.h"
#include "platform/win1252.h"
#include "xmlcursor/node_list.h"
#include "xmlcursor/pretty_xml.h"
#include "xmlcursor/xml_document.h"
#include "xmlcursor/xml_parser.h"
#include "xmlcursor/xml_save.h"
#include "xmlcursor/xml_writer.h"

namespace karbex {

// what() gets the Windows-1252 conversion, while the UTF-8 text is kept for messages that wrap
// this one.
XMLCursorError::XMLCursorError(const std::string& utf8Message)
    : Error(Utf8ToAnsi(utf8Message)), utf8Message_(utf8Message) {}

namespace {

// The DOM's parent: an attribute has none (it belongs to its element without
// being its child), and neither has a node removed from the document.
xmlNodePtr DomParent(const xmlNode* node) {
  // The document node also counts as parentless, so edits that need a parent stop at it.
  if (node->type == XML_ATTRIBUTE_NODE || node->type == XML_DOCUMENT_NODE) return nullptr;
  return node->parent;
}

// Below the root element: the node has a parent and a grandparent.
bool LiesBelowRoot(const xmlNode* node) {
  // The root element's parent is the document node, whose DomParent is null, so the root and the
  // other top-level nodes give false.
  const xmlNode* parent = DomParent(node);
  return parent != nullptr && DomParent(parent) != nullptr;
}

// Counts the preceding siblings. CursorOn uses the count as the node's index in its parent's child
// list.
std::int32_t IndexAmongSiblings(const xmlNode* node) {
  std::int32_t index = 0;
  for (const xmlNode* sibling = node->prev; sibling != nullptr; sibling = sibling->prev) ++index;
  return index;
}

// The DOM nodeName: "prefix:name" for prefixed elements and attributes, a fixed "#..." name for
// text, CDATA, comments and the document, and otherwise libxml's name or "".
std::string DomName(const xmlNode* node) {
  const auto text = [](const xmlChar* s) { return std::string(reinterpret_cast<const char*>(s)); };
  switch (node->type) {
    case XML_ELEMENT_NODE:
    case XML_ATTRIBUTE_NODE:
      if (node->ns != nullptr && node->ns->prefix != nullptr)
        return text(node->ns->prefix) + ":" + text(node->name);
      return text(node->name);
    case XML_TEXT_NODE:
      return "#text";
    case XML_CDATA_SECTION_NODE:
      return "#cdata-section";
    case XML_COMMENT_NODE:
      return "#comment";
    case XML_DOCUMENT_NODE:
      return "#document";
    default:
      return node->name != nullptr ? text(node->name) : "";
  }
}

std::string TextOf(const xmlNode* node) {
  xmlChar* content = xmlNodeGetContent(node);
  std::string text = content != nullptr ? reinterpret_cast<const char*>(content) : "";
  xmlFree(content);
  return text;
}

std::string ReadWholeFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::ifstream in;
  // The regular-file check makes a folder or missing path fail at is_open. Its error code is
  // ignored, because that failure is reported instead.
  if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
  if (!in.is_open()) throw XMLCursorError(UnreadableFileText(path.string()));
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A read error after opening is reported like an unopenable file.
  if (in.bad()) throw XMLCursorError(UnreadableFileText(path.string()));
  return bytes;
}

class TXMLCursor final : public IXMLCursor {
 public:
  TXMLCursor() = default;
  TXMLCursor(std::shared_ptr<XmlDocument> document, NodeList list)
      : document_(std::move(document)), list_(std::move(list)) {}

  XMLCursorPtr AppendChild(const std::string& name, const std::string& value) override {
    if (!document_) return CreateDocumentWith(name, value);
    // Unlike PrependChild, InsertBefore and InsertAfter, which return nullptr, this throws when
    // there is no current node.
    if (current_ == nullptr) throw XMLCursorError("TXMLCursor.AppendChild - EOF");
    return CursorOn(document_->AppendNewElement(current_, name, value));
  }

  void AddChild(const std::string& name, const std::string& value) override { AppendChild(name, value); }

  XMLCursorPtr PrependChild(const std::string& name, const std::string& value) override {
    if (!document_) return CreateDocumentWith(name, value);
    if (current_ == nullptr) return nullptr;
    document_->PrependNewElement(current_, name, value);
    // NewCursor calls First, so the returned cursor sits at index 0 of the live child list.
    return NewCursor(NodeList::ChildrenOf(current_, document_));
  }

  XMLCursorPtr InsertBefore(const std::string& name, const std::string& value) override {
    if (!document_) return CreateDocumentWith(name, value);
    // Attributes and the document node have no DomParent, so no sibling can be placed beside them.
    if (current_ == nullptr || DomParent(current_) == nullptr) return nullptr;
    return CursorOn(document_->InsertNewElementBefore(current_, name, value));
  }

  XMLCursorPtr InsertAfter(const std::string& name, const std::string& value) override {
    if (!document_) return CreateDocumentWith(name, value);
    if (current_ == nullptr || DomParent(current_) == nullptr) return nullptr;
    return CursorOn(document_->InsertNewElementAfter(current_, name, value));
  }

  void AppendXMLCursor(const XMLCursorPtr& cursor) override {
    // Only cursors of this class can be copied from; any other cursor is ignored.
    const auto* source = dynamic_cast<const TXMLCursor*>(cursor.get());
    if (source == nullptr) return;
    const std::vector<xmlNodePtr> records = source->Records();
    if (records.empty()) return;
    if (!document_) {
      // A new document can take only one root, so more than one record is an error here.
      if (records.size() != 1)
        throw XMLCursorError(
            "TXMLCursor.AppendXMLCursor - Cannot add XMLCursor to current since it has more than one "
            "element.");
      auto document = std::make_shared<XmlDocument>();
      document->AppendCopy(document->DocumentNode(), records.front(), *source->document_);
      UseDocumentChildren(std::move(document));
      return;
    }
    if (current_ == nullptr) return;
    // Copies are appended in record order, each from the source cursor's own document.
    for (xmlNodePtr record : records) document_->AppendCopy(current_, record, *source->document_);
  }

  void ReplaceWithXMLCursor(const XMLCursorPtr& cursor) override {
    if (!document_) throw XMLCursorError("TXMLCursor.ReplaceWithXMLCursor - FXMLDOMDocument = nil");
    const auto* source = dynamic_cast<const TXMLCursor*>(cursor.get());
    xmlNodePtr parent = current_ != nullptr ? DomParent(current_) : nullptr;
    if (parent == nullptr || source == nullptr) return;
    // Copies go in front of the current node one by one, so they end up in record order before it.
    for (xmlNodePtr record : source->Records())
      document_->InsertCopyBefore(current_, record, *source->document_);
    // The list switches to the parent's live children before the removal, so it no longer shows
    // the replaced node. First then moves to index 0, not to where the node stood.
    list_ = NodeList::ChildrenOf(parent, document_);
    document_->Remove(current_);
    current_ = nullptr;
    First();
  }

  std::string ParentXML() const override {
    if (current_ == nullptr) return "";
    const xmlNode* parent = DomParent(current_);
    // An attribute has no DomParent, so this falls back to XML().
    if (parent == nullptr) return XML();
    // The root's parent is the document itself, so its parent text is the whole document.
    if (parent->type == XML_DOCUMENT_NODE) return DocumentText();
    return SerializeNode(parent, document_->Forms());
  }

  std::string XML() const override {
    if (current_ == nullptr) return "";
    if (LiesBelowRoot(current_)) return SerializeNode(current_, document_->Forms());
    return DocumentText();
  }

  std::string PrettyXML() const override {
    if (current_ == nullptr) return "";
    try {
      if (LiesBelowRoot(current_)) return PrettyText({current_});
      std::vector<const xmlNode*> topLevel;
      // Every top-level node goes in, not only the root element.
      for (const xmlNode* node = document_->Doc()->children; node != nullptr; node = node->next)
        topLevel.push_back(node);
      return PrettyText(topLevel);
    } catch (const XMLCursorError& error) {
      // The processor's message gets the operation's name in front of it.
      throw XMLCursorError("TXMLCursor.PrettyXML - " + error.Utf8Message());
    }
  }

  std::int32_t RecordCount() const override { return list_.Length(); }
  std::int32_t Position() const override { return position_; }
  // position_ -1 also covers a cursor that never reached a record.
  bool Eof() const override { return endFlag_ || position_ == -1; }

  // Everything is reset first, so a missing or empty list, or a bad index, leaves no current node
  // and Eof true. With 3 records, MoveTo(3) throws "Index out of range: 3/3".
  void MoveTo(std::int32_t index) override {
    position_ = -1;
    endFlag_ = true;
    current_ = nullptr;
    if (!list_.Exists()) return;
    const std::int32_t count = list_.Length();
    if (count == 0) return;
    if (index < 0 || index >= count)
      throw XMLCursorError("TXMLCursor.MoveTo - Index out of range: " + std::to_string(index) + "/" +
                           std::to_string(count));
    position_ = index;
    endFlag_ = false;
    current_ = list_.Item(index);
  }

  void First() override { MoveTo(0); }
  // On an empty list this is MoveTo(-1), which returns at the count check before the range test,
  // so it does not throw.
  void Last() override { MoveTo(RecordCount() - 1); }

  // At the last record (or beyond it, when a live list shrank under the
  // cursor) the end flag is set and the cursor stays where it is.
  void Next() override {
    // On an empty list position_ is -1 and Length()-1 is -1, so this also takes the end branch.
    // Only MoveTo clears endFlag_.
    if (!list_.Exists() || position_ >= list_.Length() - 1) {
      endFlag_ = true;
      return;
    }
    ++position_;
    current_ = list_.Item(position_);
  }

  // On a snapshot, the removed node keeps its index and Item gives it back. On a live child list,
  // the next sibling moves into this index.
  void Delete() override {
    if (current_ == nullptr || DomParent(current_) == nullptr) return;
    document_->Remove(current_);
    if (!list_.Exists()) {
      position_ = -1;
      current_ = nullptr;
      endFlag_ = true;
      return;
    }
    const std::int32_t count = list_.Length();
    // Deleting the last child of a live list shrinks it. For example, at position 2 of 3, the
    // count becomes 2 and the position steps back to 1.
    if (position_ >= count) position_ = count - 1;
    current_ = list_.Item(position_);
  }

  XMLCursorPtr DocumentCursor() override {
    if (!document_) return nullptr;
    // A live list of the document node's children.
    return NewCursor(NodeList::ChildrenOf(document_->DocumentNode(), document_));
  }

  std::string NodeName() const override { return current_ != nullptr ? DomName(current_) : ""; }

  std::string GetValue(const std::string& path) const override { return GetValue(path, {}); }

  std::string GetValue(const std::string& path, const XPathVars& vars) const override {
    if (current_ == nullptr) return "";
    const xmlNode* node = document_->SelectFirst(current_, path, vars);
    return node != nullptr ? TextOf(node) : "";
  }

  XMLCursorPtr Select(const std::string& xpath) override { return Select(xpath, {}); }

  XMLCursorPtr Select(const std::string& xpath, const XPathVars& vars) override {
    // With no current node the result is an empty cursor (Eof true), not nullptr.
    if (current_ == nullptr) return NewCursor(std::shared_ptr<XmlDocument>(), NodeList());
    // "*" takes the live child list directly, without evaluating XPath.
    if (xpath == "*") return NewCursor(NodeList::ChildrenOf(current_, document_));
    return NewCursor(NodeList::Snapshot(document_->Select(current_, xpath, vars)));
  }

  void SetAttribute(const std::string& name, const std::string& value) override {
    if (current_ != nullptr) document_->SetAttribute(current_, name, value);
  }

  void SetValue(const std::string& path, const std::string& value) override {
    if (current_ == nullptr) return;
    // "@name" sets an attribute of the current node, not of a selected node.
    if (!path.empty() && path.front() == '@') {
      SetAttribute(path.substr(1), value);
      return;
    }
    // When nothing matches, the path text itself becomes the new element's name, so creating works
    // only for a plain name.
    document_->SetText(FoundOrCreated(path), value);
  }

  void SetCDATA(const std::string& path, const std::string& value) override {
    if (current_ == nullptr) return;
    xmlNodePtr node = FoundOrCreated(path);
    // An element with children gets the text of its first child replaced; an empty one gets a new
    // CDATA section.
    if (node->children != nullptr) {
      document_->SetText(node->children, value);
    } else {
      document_->AppendCData(node, value);
    }
  }

  void Load(const std::string& fileName) override {
    // The Windows-1252 name is used for the host path and for the existence check.
    const std::string ansiName = Utf8ToAnsi(fileName);
    try {
      // The document must exist before parsing, because UseLoaded writes into it.
      if (!document_) document_ = std::make_shared<XmlDocument>();
      const std::filesystem::path path = HostPath(ansiName);
      UseLoaded(ParseXmlBytes(ReadWholeFile(path), path.string()));
    } catch (const XMLCursorError& error) {
      // The file's existence decides which message is given: a read or parse failure of an
      // existing file, or a missing file.
      if (FileExists(ansiName))
        throw XMLCursorError("TXMLCursor.Load FileName: \"" + fileName + "\"\r\n" + error.Utf8Message());
      throw XMLCursorError("TXMLCursor.Load FileName[" + fileName + "] does not exists\r\n" +
                           error.Utf8Message());
    }
  }

  void LoadXML(const std::string& xmlText) override {
    if (!document_) document_ = std::make_shared<XmlDocument>();
    UseLoaded(ParseXmlText(xmlText));
  }

  void Save(const std::string& fileName) override {
    if (!document_) return;
    try {
      // Missing folders are created before writing.
      ForceSaveFolder(FolderPart(fileName));
      WriteWholeFile(fileName, EncodedDocument());
    } catch (const XMLCursorError& error) {
      throw XMLCursorError("TXMLCursor.Save FileName: \"" + fileName + "\"\r\n" + error.Utf8Message());
    }
  }

  xmlDocPtr XMLDOMDocument() override {
    if (!document_) return nullptr;
    // The caller can now edit the tree without XmlDocument seeing it, so the document stops
    // trusting its caches.
    document_->Distrust();
    return document_->Doc();
  }

  xmlNodePtr XMLDOMNode() override {
    if (document_) document_->Distrust();
    return current_;
  }

 private:
  // The records another cursor of this kind holds (none without a list).
  std::vector<xmlNodePtr> Records() const {
    std::vector<xmlNodePtr> records;
    // Copies the pointers in list order. A list that does not exist gives none.
    for (std::int32_t i = 0; i < list_.Length(); ++i) records.push_back(list_.Item(i));
    return records;
  }

  XMLCursorPtr NewCursor(std::shared_ptr<XmlDocument> document, NodeList list) const {
    auto cursor = std::make_shared<TXMLCursor>(std::move(document), std::move(list));
    cursor->First();
    return cursor;
  }
  XMLCursorPtr NewCursor(NodeList list) const { return NewCursor(document_, std::move(list)); }

  // A cursor over the node's siblings (its parent's live child list), on it.
  XMLCursorPtr CursorOn(xmlNodePtr node) const {
    // Uses the raw parent, and the live list is positioned on the node's sibling index.
    auto cursor = std::make_shared<TXMLCursor>(document_, NodeList::ChildrenOf(node->parent, document_));
    cursor->MoveTo(IndexAmongSiblings(node));
    return cursor;
  }

  // The cursor has no document yet: the element becomes the root of a new one.
  XMLCursorPtr CreateDocumentWith(const std::string& name, const std::string& value) {
    auto document = std::make_shared<XmlDocument>();
    xmlNodePtr root = document->AppendNewElement(document->DocumentNode(), name, value);
    // This cursor moves onto the new document's top-level list, while the returned cursor is on
    // the root element.
    UseDocumentChildren(std::move(document));
    return CursorOn(root);
  }

  void UseDocumentChildren(std::shared_ptr<XmlDocument> document) {
    document_ = std::move(document);
    list_ = NodeList::ChildrenOf(document_->DocumentNode(), document_);
    First();
  }

  // The record list of a loaded document holds its root element.
  void UseLoaded(ParsedXml parsed) {
    document_->Replace(std::move(parsed));
    xmlNodePtr root = xmlDocGetRootElement(document_->Doc());
    // A one-entry snapshot of the root, or an empty list when the parse gave no root element.
    list_ = root != nullptr ? NodeList::Snapshot({root}) : NodeList();
    First();
  }

  xmlNodePtr FoundOrCreated(const std::string& path) {
    xmlNodePtr node = document_->SelectFirst(current_, path, {});
    // Created as the last child of the current node, with no text.
    return node != nullptr ? node : document_->AppendNewElement(current_, path, "");
  }

  std::string DocumentText() const {
    // The declaration is written without an encoding, and the default TargetEncoding is passed.
    return SerializeDocument(document_->Doc(), DeclarationText(document_->Declaration(), false),
                             document_->Forms(), TargetEncoding());
  }

  std::string EncodedDocument() const {
    const XmlDeclaration declaration = document_->Declaration();
    // No encoding named in the declaration means the default target encoding.
    const TargetEncoding encoding =
        declaration.encoding.empty() ? TargetEncoding() : TargetEncoding(declaration.encoding);
    // The text is serialised for the target encoding, then turned into that encoding's bytes for
    // the file.
    return encoding.Encode(SerializeDocument(document_->Doc(), DeclarationText(declaration, true),
                                             document_->Forms(), encoding));
  }

  std::shared_ptr<XmlDocument> document_;
  NodeList list_;
  // Points into document_'s tree, which outlives it because document_ is shared.
  xmlNodePtr current_ = nullptr;
  // Together with position_ -1, marks a cursor without a record. These are the defaults
  // CreateXMLCursor starts with.
  bool endFlag_ = true;
  std::int32_t position_ = -1;
};

}  // namespace

XMLCursorPtr CreateXMLCursor() { return std::make_shared<TXMLCursor>(); }

}  // namespace karbex

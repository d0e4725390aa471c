/*
 * Turns a libxml2 tree into text in one fixed form. XmlWriter walks the nodes recursively and
 * appends everything to one string. NamespaceScope records which prefixes the text written so far
 * has bound, so each element declares what it needs and drops those bindings when it closes.
 * TargetEncoding decides, for each non-ASCII character, whether it is copied as UTF-8 or becomes a
 * character reference; in names, comments and processing instructions an unheld character throws
 * instead. TargetEncoding caches its answers and converts through iconv. Take must come last
 * because it moves the text out.
 */
#include "xmlcursor/xml_writer.h"

#include <iconv.h>
#include <libxml/parserInternals.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/text.h"
#include "xmlcursor/xml_cursor.h"

namespace karbex {
namespace {

// The value iconv_open returns when it cannot open a converter.
const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

// libxml2 may leave a name or content null; an empty view makes the loops below write nothing for
// it.
std::string_view View(const xmlChar* text) {
  return text != nullptr ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

// Case does not matter: "utf-8", "Utf8" and "UTF8" all match.
bool IsUtf8Name(const std::string& name) {
  const std::string upper = UpperAscii(name);
  return upper == "UTF-8" || upper == "UTF8";
}

// Length of the UTF-8 sequence at `at` (1 for a byte that starts none) and its
// character.
std::size_t DecodeUtf8(std::string_view text, std::size_t at, char32_t& character) {
  // The lead byte alone picks the length: 0xC0–0xDF gives 2, 0xE0–0xEF gives 3, 0xF0 and above
  // gives 4; ASCII and continuation bytes give 1.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(at);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the text falls back to its single lead byte.
  if (length == 1 || at + length > text.size()) {
    character = lead;
    return 1;
  }
  // 0x7F >> length keeps the payload bits of the lead byte (0x1F, 0x0F or 0x07). For "é" (C3 A9):
  // 0xC3 & 0x1F = 3, then (3 << 6) | (0xA9 & 0x3F) = 192 + 41 = 233.
  character = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) character = (character << 6) | (byte(at + i) & 0x3F);
  return length;
}

// Decimal form: 233 gives "&#233;".
std::string CharacterReference(char32_t character) {
  return "&#" + std::to_string(static_cast<std::uint32_t>(character)) + ";";
}

// Which prefixes are bound to which namespace in the text written so far.
class NamespaceScope {
 public:
  // The namespace the prefix (nullptr: the default one) is bound to; "" for an
  // unbound default, nullptr for an unbound prefix.
  const xmlChar* Lookup(const xmlChar* prefix) const {
    // Searches from the newest binding, so an inner declaration shadows an outer one with the same
    // prefix. xmlStrEqual counts two nulls as equal, so the default namespace matches a null
    // prefix.
    for (auto it = bindings_.rbegin(); it != bindings_.rend(); ++it)
      if (xmlStrEqual(it->first, prefix)) return it->second;
    // Returning "" for the default namespace means an unqualified element outside any default
    // namespace needs no xmlns="".
    return prefix == nullptr ? BAD_CAST "" : nullptr;
  }
  // Only the pointers are kept, so the tree must outlive the writer.
  void Bind(const xmlChar* prefix, const xmlChar* uri) { bindings_.emplace_back(prefix, uri); }
  // Mark and Restore form a stack: an element takes a mark before it declares anything and
  // truncates back to it when it ends.
  std::size_t Mark() const { return bindings_.size(); }
  void Restore(std::size_t mark) { bindings_.resize(mark); }

 private:
  std::vector<std::pair<const xmlChar*, const xmlChar*>> bindings_;
};

// Writes nodes depth-first into out_. The forms and encoding are held by reference and must
// outlive the writer.
class XmlWriter {
 public:
  XmlWriter(const EmptyElementForms& forms, const TargetEncoding& encoding)
      : forms_(forms), encoding_(encoding) {}

  // Comments, processing instructions and entity names go through Markup, because no reference can
  // stand in them. Node types not listed here, such as a document node, write nothing.
  void Node(const xmlNode* node) {
    switch (node->type) {
      case XML_ELEMENT_NODE:
        Element(node);
        break;
      case XML_TEXT_NODE:
        Escaped(View(node->content), false);
        break;
      case XML_CDATA_SECTION_NODE:
        CData(View(node->content));
        break;
      case XML_COMMENT_NODE:
        out_ += "<!--";
        Markup(View(node->content));
        out_ += "-->";
        break;
      case XML_PI_NODE:
        ProcessingInstruction(node);
        break;
      case XML_ENTITY_REF_NODE:
        out_ += '&';
        Markup(View(node->name));
        out_ += ';';
        break;
      case XML_DTD_NODE:
        DocumentType(node);
        break;
      default:
        break;
    }
  }

  // The node IsDeclarationNode accepts is replaced by the given text. CR LF follows every
  // top-level node, the last one included.
  void TopLevel(const xmlDoc* doc, const std::string& declaration) {
    for (const xmlNode* node = doc->children; node != nullptr; node = node->next) {
      if (IsDeclarationNode(node)) {
        out_ += declaration;
      } else {
        Node(node);
      }
      out_ += "\r\n";
    }
  }

  // Leaves out_ empty, so Take is the writer's last call.
  std::string Take() { return std::move(out_); }

 private:
  // The element's own nsDef declarations are written and bound before EnsureBound runs, so a
  // namespace the element already declares is not declared twice. The attributes come after all
  // declarations. An element with children gets a full end tag. A childless one ends in "/>" or
  // "></name>", as the recorded form says.
  void Element(const xmlNode* element) {
    const std::size_t mark = scope_.Mark();
    out_ += '<';
    QualifiedName(element->ns, element->name);
    for (const xmlNs* ns = element->nsDef; ns != nullptr; ns = ns->next) Declare(ns->prefix, ns->href);
    EnsureBound(element->ns);
    for (const xmlAttr* attr = element->properties; attr != nullptr; attr = attr->next)
      if (attr->ns != nullptr) EnsureBound(attr->ns);
    for (const xmlAttr* attr = element->properties; attr != nullptr; attr = attr->next) Attribute(attr);
    if (element->children != nullptr) {
      out_ += '>';
      for (const xmlNode* child = element->children; child != nullptr; child = child->next) Node(child);
      EndTag(element);
    } else if (forms_.WrittenShort(element)) {
      out_ += "/>";
    } else {
      out_ += '>';
      EndTag(element);
    }
    // Drops this element's bindings, so a sibling written next declares again what it needs.
    scope_.Restore(mark);
  }

  void EndTag(const xmlNode* element) {
    out_ += "</";
    QualifiedName(element->ns, element->name);
    out_ += '>';
  }

  void QualifiedName(const xmlNs* ns, const xmlChar* name) {
    if (ns != nullptr && ns->prefix != nullptr) {
      Markup(View(ns->prefix));
      out_ += ':';
    }
    Markup(View(name));
  }

  // The text must stay well-formed wherever it is cut from: a namespace used
  // by a node but declared above it (or nowhere, for a created or copied node)
  // is declared on the node itself; an unqualified element inside a default
  // namespace undeclares it.
  void EnsureBound(const xmlNs* ns) {
    // A null ns means no namespace, which is URI "". Inside a default namespace, Lookup returns
    // that URI, which differs from "", so Declare writes xmlns="".
    const xmlChar* prefix = ns != nullptr ? ns->prefix : nullptr;
    const xmlChar* uri = ns != nullptr ? ns->href : BAD_CAST "";
    // The "xml" prefix is bound by definition and is never declared.
    if (xmlStrEqual(prefix, BAD_CAST "xml")) return;
    if (!xmlStrEqual(scope_.Lookup(prefix), uri)) Declare(prefix, uri);
  }

  void Declare(const xmlChar* prefix, const xmlChar* uri) {
    out_ += " xmlns";
    if (prefix != nullptr) {
      out_ += ':';
      Markup(View(prefix));
    }
    out_ += "=\"";
    Escaped(View(uri), true);
    out_ += '"';
    scope_.Bind(prefix, uri);
  }

  // An attribute value is a chain of text nodes and entity references. Text is escaped in
  // attribute mode, and a reference is kept as "&name;".
  void Attribute(const xmlAttr* attr) {
    out_ += ' ';
    QualifiedName(attr->ns, attr->name);
    out_ += "=\"";
    for (const xmlNode* part = attr->children; part != nullptr; part = part->next) {
      if (part->type == XML_ENTITY_REF_NODE) {
        Node(part);
      } else {
        Escaped(View(part->content), true);
      }
    }
    out_ += '"';
  }

  // The space is written only before non-empty content, so an empty instruction comes out as
  // "<?target?>".
  void ProcessingInstruction(const xmlNode* pi) {
    out_ += "<?";
    Markup(View(pi->name));
    if (pi->content != nullptr && *pi->content != 0) {
      out_ += ' ';
      Markup(View(pi->content));
    }
    out_ += "?>";
  }

  // The DTD is dumped by libxml2 itself. Passing it through Markup still throws on a character the
  // encoding lacks.
  void DocumentType(const xmlNode* dtd) {
    xmlBufferPtr buffer = xmlBufferCreate();
    xmlNodeDump(buffer, dtd->doc, const_cast<xmlNode*>(dtd), 0, 0);
    Markup(View(xmlBufferContent(buffer)));
    xmlBufferFree(buffer);
  }

  // In attributes '"' is escaped and '>' is left as it is; in text it is the other way round.
  // Carriage returns and other bytes below 0x80 are copied one byte at a time.
  void Escaped(std::string_view text, bool attribute) {
    for (std::size_t at = 0; at < text.size();) {
      const char c = text[at];
      if (c == '&') {
        out_ += "&amp;";
      } else if (c == '<') {
        out_ += "&lt;";
      } else if (c == '>' && !attribute) {
        out_ += "&gt;";
      } else if (c == '"' && attribute) {
        out_ += "&quot;";
      } else if (static_cast<unsigned char>(c) < 0x80 || encoding_.HoldsAll()) {
        out_ += c;
      } else {
        // A multi-byte sequence is handled whole; the length it returns moves `at`, hence the
        // continue that skips the ++at.
        at += HeldOrReference(text, at);
        continue;
      }
      ++at;
    }
  }

  // Copies the character at `at`, or its reference when the encoding lacks it.
  std::size_t HeldOrReference(std::string_view text, std::size_t at) {
    // A held character is copied as its original UTF-8 bytes, so the result stays UTF-8. With an
    // encoding lacking é, "é" becomes "&#233;".
    char32_t character = 0;
    const std::size_t length = DecodeUtf8(text, at, character);
    if (encoding_.Holds(character)) {
      out_.append(text.substr(at, length));
    } else {
      out_ += CharacterReference(character);
    }
    return length;
  }

  // A CDATA section cannot hold "]]>" nor a reference: both leave the section
  // and open a new one.
  void CData(std::string_view text) {
    out_ += "<![CDATA[";
    for (std::size_t at = 0; at < text.size();) {
      if (text.substr(at, 3) == "]]>") {
        out_ += "]]]]><![CDATA[>";
        at += 3;
        continue;
      }
      char32_t character = 0;
      const std::size_t length = DecodeUtf8(text, at, character);
      // A length of 1 is ASCII or a byte that starts no sequence; it is copied untouched.
      if (length == 1 || encoding_.HoldsAll() || encoding_.Holds(character)) {
        out_.append(text.substr(at, length));
      } else {
        out_ += "]]>" + CharacterReference(character) + "<![CDATA[";
      }
      at += length;
    }
    out_ += "]]>";
  }

  // Names, comments, processing instructions: no reference can stand there.
  void Markup(std::string_view text) {
    // With UTF-8 the scan is skipped entirely; otherwise the first unheld character stops the
    // whole serialisation.
    if (!encoding_.HoldsAll()) {
      for (std::size_t at = 0; at < text.size();) {
        char32_t character = 0;
        at += DecodeUtf8(text, at, character);
        if (character >= 0x80 && !encoding_.Holds(character))
          throw XMLCursorError("The character &#" + std::to_string(static_cast<std::uint32_t>(character)) +
                               "; of a name, comment or processing instruction cannot be written in "
                               "the document's encoding");
      }
    }
    out_.append(text);
  }

  const EmptyElementForms& forms_;
  const TargetEncoding& encoding_;
  NamespaceScope scope_;
  std::string out_;
};

}  // namespace

// For UTF-8, converter_ stays null, which HoldsAll reads as "every character held". Any other name
// needs an iconv converter from UTF-8, or the constructor throws.
TargetEncoding::TargetEncoding(const std::string& name) : name_(name) {
  if (IsUtf8Name(name)) return;
  iconv_t converter = iconv_open(name.c_str(), "UTF-8");
  if (converter == kNoConverter) throw XMLCursorError("Unsupported encoding: " + name);
  converter_ = converter;
}

// Closes the converter only when one was opened.
TargetEncoding::~TargetEncoding() {
  if (converter_ != nullptr) iconv_close(static_cast<iconv_t>(converter_));
}

// Answers are cached in the mutable held_, so a const object still learns as it goes. The
// character is turned back into UTF-8 (at most 4 bytes, plus a zero byte) and held only if that
// converts. A negative length from xmlCopyCharMultiByte gives an empty string.
bool TargetEncoding::Holds(char32_t character) const {
  if (HoldsAll() || character < 0x80) return true;
  const auto known = held_.find(character);
  if (known != held_.end()) return known->second;
  xmlChar bytes[5] = {};
  const int length = xmlCopyCharMultiByte(bytes, static_cast<int>(character));
  const std::string utf8(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(length, 0)));
  const bool held = Converted(utf8).has_value();
  held_.emplace(character, held);
  return held;
}

// Throws when any character is unheld; otherwise returns the converted bytes.
std::string TargetEncoding::Encode(const std::string& utf8) const {
  std::optional<std::string> converted = Converted(utf8);
  if (!converted) throw XMLCursorError("A character cannot be written in encoding " + name_);
  return std::move(*converted);
}

// The one converter is shared by every call, so its shift state is reset first. The buffer starts
// at 4 bytes per input byte plus 16; for 10 bytes that is 56. The flush after the main call writes
// any closing shift sequence. On E2BIG the buffer doubles and the loop resumes where iconv
// stopped, because iconv has advanced `in` and inLeft itself. Any other error, such as a character
// the encoding lacks, gives nullopt.
std::optional<std::string> TargetEncoding::Converted(const std::string& utf8) const {
  if (HoldsAll()) return utf8;
  auto converter = static_cast<iconv_t>(converter_);
  iconv(converter, nullptr, nullptr, nullptr, nullptr);
  std::string out(utf8.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(utf8.data());
  std::size_t inLeft = utf8.size();
  std::size_t written = 0;
  while (true) {
    char* to = out.data() + written;
    std::size_t toLeft = out.size() - written;
    const bool done = iconv(converter, &in, &inLeft, &to, &toLeft) != static_cast<std::size_t>(-1) &&
                      iconv(converter, nullptr, nullptr, &to, &toLeft) != static_cast<std::size_t>(-1);
    written = out.size() - toLeft;
    if (done) break;
    if (errno != E2BIG) return std::nullopt;
    out.resize(out.size() * 2);
  }
  out.resize(written);
  return out;
}

// A default TargetEncoding holds everything, so the node's text never gets references and Markup
// never throws.
std::string SerializeNode(const xmlNode* node, const EmptyElementForms& forms) {
  const TargetEncoding unicode;
  XmlWriter writer(forms, unicode);
  writer.Node(node);
  return writer.Take();
}

// The caller's encoding decides which characters become references; the text returned is still
// UTF-8.
std::string SerializeDocument(const xmlDoc* doc, const std::string& declaration,
                              const EmptyElementForms& forms, const TargetEncoding& encoding) {
  XmlWriter writer(forms, encoding);
  writer.TopLevel(doc, declaration);
  return writer.Take();
}

}  // namespace karbex

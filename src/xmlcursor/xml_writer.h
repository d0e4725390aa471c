#pragma once
// The cursor's own serialisation of a libxml2 tree. The exporters rewrite this
// text with literal markers, so its form is fixed: no indentation; attributes
// in document order, in double quotes; "&", "<" and ">" escaped in text, "&",
// "<" and '"' in attribute values; carriage returns as they are; an empty
// element in the form recorded for it; a character the target encoding lacks as
// a decimal character reference; every top-level node of a document followed
// by CR LF. (libxml2's own dump differs on every one of these points.)
#include <libxml/tree.h>

#include <optional>
#include <string>
#include <unordered_map>

#include "xmlcursor/empty_forms.h"
#include "xmlcursor/xml_declaration.h"

namespace karbex {

// The encoding a text is written in: which characters it holds, and the
// conversion from UTF-8.
class TargetEncoding {
 public:
  // UTF-8: holds every character, needs no conversion.
  TargetEncoding() = default;
  // An encoding by name (as an XML declaration names it). Throws XMLCursorError
  // when the name is unknown.
  explicit TargetEncoding(const std::string& name);
  ~TargetEncoding();
  TargetEncoding(const TargetEncoding&) = delete;
  TargetEncoding& operator=(const TargetEncoding&) = delete;

  bool HoldsAll() const { return converter_ == nullptr; }
  bool Holds(char32_t character) const;
  // Every character of `utf8` must be held.
  std::string Encode(const std::string& utf8) const;

 private:
  // nullopt when a character is not held.
  std::optional<std::string> Converted(const std::string& utf8) const;

  std::string name_;
  void* converter_ = nullptr;  // iconv_t
  mutable std::unordered_map<char32_t, bool> held_;
};

// One node and its content, as UTF-8 text (not for a document node).
std::string SerializeNode(const xmlNode* node, const EmptyElementForms& forms);

// A whole document: every top-level node, each followed by CR LF, the
// declaration node written as `declaration`. The result is UTF-8 text whose
// characters all fit `encoding` (the caller encodes it).
std::string SerializeDocument(const xmlDoc* doc, const std::string& declaration,
                              const EmptyElementForms& forms, const TargetEncoding& encoding);

}  // namespace karbex

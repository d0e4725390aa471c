#pragma once
// How an element without children is written. libxml2 does not remember whether
// the parsed text had <a/> or <a></a>, yet the exporters rewrite the serialised
// text and expect each empty element back in its own form. The elements to be
// written short (<a/>) are recorded here: those parsed as <a/> and those the
// program creates empty. Every other element is written with both tags, which
// is also the form of an element whose text the program sets, even to "".
#include <libxml/tree.h>

#include <unordered_set>

namespace karbex {

class EmptyElementForms {
 public:
  void MarkShort(const xmlNode* element) { shortForm_.insert(element); }
  void MarkBothTags(const xmlNode* element) { shortForm_.erase(element); }
  bool WrittenShort(const xmlNode* element) const { return shortForm_.count(element) != 0; }
  void Merge(EmptyElementForms&& other) { shortForm_.merge(other.shortForm_); }

 private:
  std::unordered_set<const xmlNode*> shortForm_;
};

}  // namespace karbex

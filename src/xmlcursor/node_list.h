#pragma once
// The records of a cursor: a snapshot of the nodes a selection matched, or the
// live list of one node's children.
#include <libxml/tree.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "xmlcursor/xml_document.h"

namespace karbex {

class NodeList {
 public:
  // No list at all.
  NodeList() = default;
  // A snapshot: the nodes stay in it, at their index, whatever happens to the
  // document.
  static NodeList Snapshot(std::vector<xmlNodePtr> nodes);
  // The live children of an element or of the document node; any other node
  // kind has no children to list.
  static NodeList ChildrenOf(xmlNodePtr parent, std::shared_ptr<const XmlDocument> document);

  bool Exists() const { return kind_ != Kind::None; }
  std::int32_t Length() const;
  // nullptr outside 0..Length()-1.
  xmlNodePtr Item(std::int32_t index) const;

 private:
  enum class Kind { None, Snapshot, Children };
  // Where the last walk of a child list stopped, valid while the document has
  // not changed: a record loop then reads each child in one step.
  struct WalkMark {
    std::uint64_t generation = 0;
    std::int32_t length = -1;
    std::int32_t index = -1;
    xmlNodePtr node = nullptr;
  };
  bool MarkValid() const;
  void KeepMark(WalkMark mark) const;

  Kind kind_ = Kind::None;
  std::vector<xmlNodePtr> nodes_;
  xmlNodePtr parent_ = nullptr;
  std::shared_ptr<const XmlDocument> document_;
  mutable WalkMark mark_;
};

}  // namespace karbex

/*
 * A NodeList is empty, a fixed vector, or a view of a parent's libxml2 children read live through
 * their next links. For the live kind, a mutable WalkMark caches the length and the last node
 * reached, stamped with the document's generation; once the document changes the stamp no longer
 * matches, so the next read walks from the first child again.
 */
#include "xmlcursor/node_list.h"

namespace karbex {

NodeList NodeList::Snapshot(std::vector<xmlNodePtr> nodes) {
  NodeList list;
  list.kind_ = Kind::Snapshot;
  list.nodes_ = std::move(nodes);
  return list;
}

NodeList NodeList::ChildrenOf(xmlNodePtr parent, std::shared_ptr<const XmlDocument> document) {
  // Other node kinds give an empty snapshot, which reports Exists() true and length 0.
  if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE) return Snapshot({});
  NodeList list;
  list.kind_ = Kind::Children;
  list.parent_ = parent;
  list.document_ = std::move(document);
  return list;
}

bool NodeList::MarkValid() const {
  return document_->Trusted() && mark_.generation == document_->Generation();
}

void NodeList::KeepMark(WalkMark mark) const {
  mark.generation = document_->Generation();
  mark_ = mark;
}

std::int32_t NodeList::Length() const {
  switch (kind_) {
    case Kind::None:
      return 0;
    case Kind::Snapshot:
      return static_cast<std::int32_t>(nodes_.size());
    case Kind::Children:
      break;
  }
  if (MarkValid() && mark_.length >= 0) return mark_.length;
  std::int32_t length = 0;
  for (const xmlNode* child = parent_->children; child != nullptr; child = child->next) ++length;
  WalkMark mark = MarkValid() ? mark_ : WalkMark{};
  mark.length = length;
  KeepMark(mark);
  return length;
}

xmlNodePtr NodeList::Item(std::int32_t index) const {
  if (index < 0) return nullptr;
  switch (kind_) {
    case Kind::None:
      return nullptr;
    case Kind::Snapshot:
      return static_cast<std::size_t>(index) < nodes_.size() ? nodes_[static_cast<std::size_t>(index)]
                                                             : nullptr;
    case Kind::Children:
      break;
  }
  WalkMark mark = MarkValid() ? mark_ : WalkMark{};
  // Walk on from the last node read when it lies before the one asked for.
  std::int32_t at = 0;
  xmlNodePtr node = parent_->children;
  // Example: after Item(4), Item(5) starts at node 4 and takes one step; Item(3) restarts from the
  // first child.
  if (mark.node != nullptr && mark.index <= index) {
    at = mark.index;
    node = mark.node;
  }
  for (; node != nullptr && at < index; ++at) node = node->next;
  // Past the end, the mark is left as it was.
  if (node != nullptr) {
    mark.index = index;
    mark.node = node;
    KeepMark(mark);
  }
  return node;
}

}  // namespace karbex

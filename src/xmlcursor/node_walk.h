#pragma once
// Depth-first walk of a subtree of a libxml2 tree, without recursion: element
// (and document) content only, never attributes or the content of entities.
#include <libxml/tree.h>

namespace karbex {

// The node after `node` in document order within `top`'s subtree (walks start
// at `top`), nullptr after the last.
template <typename Node>
Node* NextInSubtree(Node* node, const xmlNode* top) {
  if ((node->type == XML_ELEMENT_NODE || node->type == XML_DOCUMENT_NODE) && node->children != nullptr)
    return node->children;
  while (node != top && node->next == nullptr) node = node->parent;
  return node == top ? nullptr : node->next;
}

}  // namespace karbex

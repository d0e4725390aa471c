#pragma once
// Indented text of nodes, for a person to read: an identity transformation
// (XSLT 1.0, libxslt) that rebuilds every element by name with its attributes
// and text, drops comments and processing instructions, and writes neither
// namespace declarations nor an XML declaration.
#include <libxml/tree.h>

#include <string>
#include <vector>

namespace karbex {

// The nodes in order (one subtree, or the top-level nodes of a document).
// Throws XMLCursorError with the processor's message.
std::string PrettyText(const std::vector<const xmlNode*>& nodes);

}  // namespace karbex

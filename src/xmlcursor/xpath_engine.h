#pragma once
// XPath 1.0 over libxml2 for the cursor: one evaluation context per document,
// compiled expressions kept, the root's namespace prefixes usable in paths, and
// named variables bound from values instead of pasted into the text.
#include <libxml/tree.h>
#include <libxml/xpath.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "xmlcursor/xml_cursor.h"

namespace karbex {

// The texts bound as XPath numbers when asked to: those that, pasted into an
// expression unquoted, would have stood for a number ("12", "-3", "4.50",
// " 101", ".5", "7.", "- 2").
bool IsPlainNumber(const std::string& text);

// The XPath value a variable is bound to.
struct BoundValue {
  bool numeric = false;
  double number = 0;
  std::string text;
};
BoundValue BindingOf(const XPathVar& var);

class XPathEngine {
 public:
  XPathEngine();
  ~XPathEngine();
  XPathEngine(const XPathEngine&) = delete;
  XPathEngine& operator=(const XPathEngine&) = delete;

  // The namespace declarations of the root element become the prefixes usable
  // in expressions (replacing earlier ones).
  void UseNamespacesOf(const xmlNode* root);

  // The nodes the expression selects from `context`, in document order. An
  // expression the engine rejects, or that gives no node-set, throws
  // XMLCursorError with the engine's message.
  std::vector<xmlNodePtr> Select(xmlNodePtr context, const std::string& xpath, const XPathVars& vars);

 private:
  struct Evaluation;
  xmlXPathCompExprPtr Compiled(const std::string& xpath);
  [[noreturn]] void Fail(const std::string& xpath);
  static void OnError(void* engine, xmlErrorPtr error);
  static xmlXPathObjectPtr LookUpVariable(void* engine, const xmlChar* name, const xmlChar* uri);

  xmlXPathContextPtr context_;
  std::unordered_map<std::string, xmlXPathCompExprPtr> compiled_;
  const XPathVars* vars_ = nullptr;
  std::string firstError_;
};

}  // namespace karbex

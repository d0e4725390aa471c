#include "xmlcursor/xpath_engine.h"

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xpathInternals.h>

#include "platform/text.h"

namespace karbex {
namespace {

// Compiled expressions kept per document; an export uses a few dozen.
constexpr std::size_t kMaxCompiled = 512;

bool AllDigits(const std::string& text, std::size_t from, std::size_t to) {
  if (from >= to) return false;
  for (std::size_t i = from; i < to; ++i)
    if (text[i] < '0' || text[i] > '9') return false;
  return true;
}

}  // namespace

bool IsPlainNumber(const std::string& text) {
  const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
  const std::size_t dot = text.find('.', start);
  if (dot == std::string::npos) return AllDigits(text, start, text.size());
  return AllDigits(text, start, dot) && AllDigits(text, dot + 1, text.size());
}

BoundValue BindingOf(const XPathVar& var) {
  BoundValue value;
  value.numeric = var.numericWhenPlainNumber && IsPlainNumber(var.value);
  if (value.numeric) value.number = xmlXPathStringEvalNumber(BAD_CAST var.value.c_str());
  value.text = var.value;
  return value;
}

// One evaluation: the variables it may use, the result to free, and the
// engine's messages. libxml2 gives the text of an XPath error only to the
// thread's structured error handler (a context's own handler gets the code
// alone), so that handler is ours for the evaluation and restored after it.
struct XPathEngine::Evaluation {
  Evaluation(XPathEngine& engine, const XPathVars& vars)
      : engine(engine), savedHandler(xmlStructuredError), savedContext(xmlStructuredErrorContext) {
    engine.vars_ = &vars;
    engine.firstError_.clear();
    xmlSetStructuredErrorFunc(&engine, &XPathEngine::OnError);
  }
  ~Evaluation() {
    xmlSetStructuredErrorFunc(savedContext, savedHandler);
    engine.vars_ = nullptr;
    xmlXPathFreeObject(result);
  }
  Evaluation(const Evaluation&) = delete;
  Evaluation& operator=(const Evaluation&) = delete;

  XPathEngine& engine;
  xmlStructuredErrorFunc savedHandler;
  void* savedContext;
  xmlXPathObjectPtr result = nullptr;
};

XPathEngine::XPathEngine() : context_(xmlXPathNewContext(nullptr)) {
  if (context_ == nullptr) throw XMLCursorError("Out of memory creating the XPath context");
  xmlXPathRegisterVariableLookup(context_, &XPathEngine::LookUpVariable, this);
}

XPathEngine::~XPathEngine() {
  for (auto& entry : compiled_) xmlXPathFreeCompExpr(entry.second);
  xmlXPathFreeContext(context_);
}

void XPathEngine::UseNamespacesOf(const xmlNode* root) {
  xmlXPathRegisteredNsCleanup(context_);
  if (root == nullptr) return;
  for (const xmlNs* ns = root->nsDef; ns != nullptr; ns = ns->next)
    if (ns->prefix != nullptr) xmlXPathRegisterNs(context_, ns->prefix, ns->href);
}

void XPathEngine::OnError(void* engine, xmlErrorPtr error) {
  auto* self = static_cast<XPathEngine*>(engine);
  if (self->firstError_.empty() && error != nullptr && error->message != nullptr)
    self->firstError_ = Trim(error->message);
}

xmlXPathObjectPtr XPathEngine::LookUpVariable(void* engine, const xmlChar* name, const xmlChar* uri) {
  const auto* self = static_cast<XPathEngine*>(engine);
  if (uri != nullptr || self->vars_ == nullptr) return nullptr;
  for (const XPathVar& var : *self->vars_) {
    if (!xmlStrEqual(BAD_CAST var.name.c_str(), name)) continue;
    const BoundValue value = BindingOf(var);
    return value.numeric ? xmlXPathNewFloat(value.number) : xmlXPathNewString(BAD_CAST value.text.c_str());
  }
  return nullptr;
}

void XPathEngine::Fail(const std::string& xpath) {
  throw XMLCursorError((firstError_.empty() ? std::string("Invalid XPath expression") : firstError_) +
                       "\r\n" + xpath);
}

xmlXPathCompExprPtr XPathEngine::Compiled(const std::string& xpath) {
  const auto known = compiled_.find(xpath);
  if (known != compiled_.end()) return known->second;
  xmlXPathCompExprPtr expression = xmlXPathCtxtCompile(context_, BAD_CAST xpath.c_str());
  if (expression == nullptr) Fail(xpath);
  if (compiled_.size() >= kMaxCompiled) {
    for (auto& entry : compiled_) xmlXPathFreeCompExpr(entry.second);
    compiled_.clear();
  }
  compiled_.emplace(xpath, expression);
  return expression;
}

std::vector<xmlNodePtr> XPathEngine::Select(xmlNodePtr context, const std::string& xpath,
                                            const XPathVars& vars) {
  Evaluation evaluation(*this, vars);
  xmlXPathCompExprPtr expression = Compiled(xpath);
  context_->doc = context->doc;
  context_->node = context;
  evaluation.result = xmlXPathCompiledEval(expression, context_);
  if (evaluation.result == nullptr) Fail(xpath);
  if (evaluation.result->type != XPATH_NODESET) {
    firstError_ = "The expression does not give a node-set";
    Fail(xpath);
  }
  std::vector<xmlNodePtr> nodes;
  const xmlNodeSet* set = evaluation.result->nodesetval;
  if (set == nullptr) return nodes;
  nodes.reserve(static_cast<std::size_t>(set->nodeNr));
  // Namespace nodes are copies that die with the result; a record list never
  // holds them.
  for (int i = 0; i < set->nodeNr; ++i)
    if (set->nodeTab[i]->type != XML_NAMESPACE_DECL) nodes.push_back(set->nodeTab[i]);
  return nodes;
}

}  // namespace karbex

/*
 * Evaluates XPath 1.0 for the cursor with one libxml2 context per engine. A cache of compiled
 * expressions is keyed by their text. Select opens an Evaluation, which installs the call's
 * variables and an error handler for its lifetime. Select then compiles or reuses the expression,
 * evaluates it at the given node and filters the result. Variables are resolved on demand by
 * LookUpVariable through BindingOf, bound as a number or a string. vars_ is set only during a
 * Select, and firstError_ keeps the first engine message of that call for Fail.
 */
#include "xmlcursor/xpath_engine.h"

#include <libxml/globals.h>
#include <libxml/xmlerror.h>
#include <libxml/xpathInternals.h>

#include "platform/text.h"

namespace karbex {
namespace {

// Compiled expressions kept per document; an export uses a few dozen.
constexpr std::size_t kMaxCompiled = 512;

// Empty text is not digits, so "." alone is not a number.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// XPath's whitespace is exactly these four characters. Text that is all blanks gives an empty
// view.
std::string_view WithoutXPathBlanks(std::string_view text) {
  constexpr const char* kBlanks = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// XPath's Number: Digits ('.' Digits?)? | '.' Digits.
bool IsNumberLiteral(std::string_view text) {
  const std::size_t dot = text.find('.');
  if (dot == std::string_view::npos) return AllDigits(text);
  const std::string_view whole = text.substr(0, dot), fraction = text.substr(dot + 1);
  if (whole.empty()) return AllDigits(fraction);
  return AllDigits(whole) && (fraction.empty() || AllDigits(fraction));
}

// The number the expression would hold with the text pasted in: an optional
// unary minus, then a Number literal.
struct PastedNumber {
  bool negative = false;
  std::string_view literal;
};

// Strips blanks on both sides of one leading minus: "- 2" gives {true, "2"}. A second minus stays
// in the literal, so "--2" is no number.
PastedNumber SplitSign(const std::string& text) {
  std::string_view rest = WithoutXPathBlanks(text);
  const bool negative = !rest.empty() && rest.front() == '-';
  if (negative) rest = WithoutXPathBlanks(rest.substr(1));
  return {negative, rest};
}

}  // namespace

bool IsPlainNumber(const std::string& text) { return IsNumberLiteral(SplitSign(text).literal); }

// The text is always kept. The number is read by libxml2 from the literal alone, and the sign is
// applied afterwards: "-4.50" gives -4.5.
BoundValue BindingOf(const XPathVar& var) {
  BoundValue value;
  value.numeric = var.numericWhenPlainNumber && IsPlainNumber(var.value);
  if (value.numeric) {
    const PastedNumber pasted = SplitSign(var.value);
    const double magnitude = xmlXPathStringEvalNumber(BAD_CAST std::string(pasted.literal).c_str());
    value.number = pasted.negative ? -magnitude : magnitude;
  }
  value.text = var.value;
  return value;
}

// One evaluation: the variables it may use, the result to free, and the
// engine's messages. libxml2 gives the text of an XPath error only to the
// thread's structured error handler (a context's own handler gets the code
// alone), so that handler is ours for the evaluation and restored after it.
struct XPathEngine::Evaluation {
  // The thread's current handler and its context are saved before ours replaces them. firstError_
  // is cleared so that a message from an earlier call cannot show up in this one.
  Evaluation(XPathEngine& engine, const XPathVars& vars)
      : engine(engine), savedHandler(xmlStructuredError), savedContext(xmlStructuredErrorContext) {
    engine.vars_ = &vars;
    engine.firstError_.clear();
    xmlSetStructuredErrorFunc(&engine, &XPathEngine::OnError);
  }
  // Runs when Fail throws too, so the thread's handler is always put back. vars_ is cleared so
  // later lookups find nothing.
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

// The context is created with no document; Select sets the document and node on each call.
// Registering `this` lets the static lookup reach vars_.
XPathEngine::XPathEngine() : context_(xmlXPathNewContext(nullptr)) {
  if (context_ == nullptr) throw XMLCursorError("Out of memory creating the XPath context");
  xmlXPathRegisterVariableLookup(context_, &XPathEngine::LookUpVariable, this);
}

// Cached expressions are freed before the context they were compiled with.
XPathEngine::~XPathEngine() {
  for (auto& entry : compiled_) xmlXPathFreeCompExpr(entry.second);
  xmlXPathFreeContext(context_);
}

// Earlier prefixes are removed first. A default declaration, which has no prefix, is not
// registered.
void XPathEngine::UseNamespacesOf(const xmlNode* root) {
  xmlXPathRegisteredNsCleanup(context_);
  if (root == nullptr) return;
  for (const xmlNs* ns = root->nsDef; ns != nullptr; ns = ns->next)
    if (ns->prefix != nullptr) xmlXPathRegisterNs(context_, ns->prefix, ns->href);
}

// Only the first message of an evaluation is kept, trimmed.
void XPathEngine::OnError(void* engine, xmlErrorPtr error) {
  auto* self = static_cast<XPathEngine*>(engine);
  if (self->firstError_.empty() && error != nullptr && error->message != nullptr)
    self->firstError_ = Trim(error->message);
}

// A variable name with a namespace never matches, and outside a Select nothing does; null is
// libxml2's "undefined variable". With duplicate names the first one wins. Each lookup builds a
// new XPath object.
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

// The message comes first, then CR LF, then the expression itself.
void XPathEngine::Fail(const std::string& xpath) {
  throw XMLCursorError((firstError_.empty() ? std::string("Invalid XPath expression") : firstError_) +
                       "\r\n" + xpath);
}

// A failed compile throws before anything is cached. At 512 entries the whole cache is freed
// rather than one entry evicted. The new expression is stored after the clear, so the pointer
// returned stays valid.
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
  // The Evaluation comes before compiling, so compile errors also reach OnError.
  Evaluation evaluation(*this, vars);
  xmlXPathCompExprPtr expression = Compiled(xpath);
  // One context serves every call, so the document and node are set each time.
  context_->doc = context->doc;
  context_->node = context;
  evaluation.result = xmlXPathCompiledEval(expression, context_);
  if (evaluation.result == nullptr) Fail(xpath);
  // An expression such as "count(//a)" gives a number, not a node-set, and is rejected.
  if (evaluation.result->type != XPATH_NODESET) {
    firstError_ = "The expression does not give a node-set";
    Fail(xpath);
  }
  std::vector<xmlNodePtr> nodes;
  const xmlNodeSet* set = evaluation.result->nodesetval;
  // A node-set result may carry no set; that counts as no nodes.
  if (set == nullptr) return nodes;
  nodes.reserve(static_cast<std::size_t>(set->nodeNr));
  // Namespace nodes are copies that die with the result; a record list never
  // holds them.
  for (int i = 0; i < set->nodeNr; ++i)
    if (set->nodeTab[i]->type != XML_NAMESPACE_DECL) nodes.push_back(set->nodeTab[i]);
  return nodes;
}

}  // namespace karbex

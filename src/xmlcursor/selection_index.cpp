/*
 * Answers XPath selections of the one form "/a/b/c[key=operand]" from lookup tables instead of
 * evaluating them each time. KeyedPathReader parses the expression, and whatever it rejects makes
 * Select return nullopt so the caller evaluates it. Select turns the operand into a string or a
 * number, and TableFor builds, once per base path, key and comparison kind, a map from each
 * record's key text or key number to the records. The tables hold pointers into the document, so
 * after an edit Forget (or Clear) must drop the tables that edit could change.
 */
#include "xmlcursor/selection_index.h"

#include <libxml/xpathInternals.h>

#include <algorithm>
#include <cmath>

#include "xmlcursor/node_walk.h"

namespace karbex {
namespace {

// "/a/b/c[key=operand]".
struct KeyedPath {
  enum class Operand { Variable, Number, Literal };
  // The expression text before '[', for example "/a/b/c". It is handed to the engine to find the
  // records and is part of the table's name.
  std::string basePath;
  // Element names of the path, in order. MayChange uses them to spot edits that add or remove
  // records.
  std::vector<std::string> steps;
  std::string key;
  Operand kind = Operand::Literal;
  std::string operand;
};

// A small reader of the one form the index answers; anything else is left to
// the XPath engine.
class KeyedPathReader {
 public:
  explicit KeyedPathReader(const std::string& text) : text_(text) {}

  // The whole text must be consumed. For example, "/a/b[id = 12]" gives steps {a, b}, basePath
  // "/a/b", key "id" and a Number operand "12". A leading or doubled "//" yields an empty step and
  // is rejected.
  std::optional<KeyedPath> Read() {
    KeyedPath path;
    while (Peek() == '/') {
      ++at_;
      std::string step = Name();
      if (step.empty()) return std::nullopt;
      path.steps.push_back(std::move(step));
    }
    if (path.steps.empty() || Peek() != '[') return std::nullopt;
    // at_ sits on '[' here, so basePath stops just before it.
    path.basePath = text_.substr(0, at_);
    ++at_;
    SkipSpaces();
    path.key = Name();
    SkipSpaces();
    if (path.key.empty() || Peek() != '=') return std::nullopt;
    ++at_;
    SkipSpaces();
    if (!Operand(path)) return std::nullopt;
    SkipSpaces();
    if (Peek() != ']') return std::nullopt;
    ++at_;
    // Any trailing text, such as a second predicate, sends the expression to the engine.
    if (at_ != text_.size()) return std::nullopt;
    return path;
  }

 private:
  char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  static bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
  }
  static bool IsNameChar(char c) { return IsNameStart(c) || IsDigit(c) || c == '-' || c == '.'; }
  void SkipSpaces() {
    while (Peek() == ' ' || Peek() == '\t' || Peek() == '\r' || Peek() == '\n') ++at_;
  }

  // An unprefixed name.
  std::string Name() {
    // Consumes nothing and returns "" when the first character cannot start a name. Callers treat
    // "" as failure, so a prefixed name fails at its ':'.
    const std::size_t start = at_;
    if (!IsNameStart(Peek())) return "";
    while (IsNameChar(Peek())) ++at_;
    return text_.substr(start, at_ - start);
  }

  // A literal runs to the next quote of the same kind, with no escapes. A number is digits, an
  // optional '.' and more digits, so "12", "1.5", ".5" and "3." are accepted and a lone "." is
  // not. There is no sign, so "-3" goes to the engine.
  bool Operand(KeyedPath& path) {
    const char c = Peek();
    if (c == '$') {
      ++at_;
      path.kind = KeyedPath::Operand::Variable;
      path.operand = Name();
      return !path.operand.empty();
    }
    if (c == '\'' || c == '"') {
      const std::size_t close = text_.find(c, at_ + 1);
      if (close == std::string::npos) return false;
      path.kind = KeyedPath::Operand::Literal;
      path.operand = text_.substr(at_ + 1, close - at_ - 1);
      at_ = close + 1;
      return true;
    }
    const std::size_t start = at_;
    while (IsDigit(Peek())) ++at_;
    if (Peek() == '.') ++at_;
    while (IsDigit(Peek())) ++at_;
    path.kind = KeyedPath::Operand::Number;
    path.operand = text_.substr(start, at_ - start);
    return path.operand != "" && path.operand != ".";
  }

  // A reference into the caller's string, so the reader must not outlive it. Select uses it only
  // within one expression.
  const std::string& text_;
  std::size_t at_ = 0;
};

bool NameIs(const xmlNode* node, const std::string& name) {
  return node->type == XML_ELEMENT_NODE && xmlStrEqual(node->name, BAD_CAST name.c_str());
}

// XPath compares a node with a number through the number its text reads as.
double KeyNumber(const xmlChar* text) {
  // Text that is no number gives NaN. TableFor leaves such keys out, as a NaN comparison is never
  // true in XPath.
  return xmlXPathStringEvalNumber(text) + 0.0;  // -0 and 0 are one key
}

// Records are visited one after another, so comparing only the last entry keeps a record listed
// once per value, even when it has two key children with equal text.
template <typename Map, typename Key>
void AddUnlessLast(Map& map, const Key& key, xmlNodePtr node) {
  std::vector<xmlNodePtr>& nodes = map[key];
  if (nodes.empty() || nodes.back() != node) nodes.push_back(node);
}

}  // namespace

// Decides by element name only, without namespaces. A change counts when the edited node is a key
// element or lies inside one, or when an inserted or removed subtree holds a key element or any
// element named like a path step.
bool SelectionIndex::Table::MayChange(const DocumentEdit& edit) const {
  for (const xmlNode* node = edit.place; node != nullptr; node = node->parent)
    if (NameIs(node, key)) return true;
  for (const xmlNode* top : edit.subtrees) {
    for (const xmlNode* node = top; node != nullptr; node = NextInSubtree(node, top)) {
      if (node->type != XML_ELEMENT_NODE) continue;
      if (NameIs(node, key)) return true;
      for (const std::string& step : steps)
        if (NameIs(node, step)) return true;
    }
  }
  return false;
}

void SelectionIndex::Forget(const DocumentEdit& edit) {
  std::erase_if(tables_, [&](const auto& entry) { return entry.second.MayChange(edit); });
}

SelectionIndex::Table& SelectionIndex::TableFor(xmlDocPtr doc, XPathEngine& engine,
                                                const std::string& basePath, std::vector<std::string> steps,
                                                const std::string& key, bool numeric) {
  // For example "/a/b[id#number". This keeps the text and number tables of the same path apart.
  const std::string tableName = basePath + '[' + key + (numeric ? "#number" : "#text");
  const auto known = tables_.find(tableName);
  if (known != tables_.end()) return known->second;

  Table table;
  table.steps = std::move(steps);
  table.key = key;
  // Evaluated from the document node with no variables, so the records are those of the plain base
  // path.
  for (xmlNodePtr record : engine.Select(reinterpret_cast<xmlNodePtr>(doc), basePath, {})) {
    for (xmlNodePtr child = record->children; child != nullptr; child = child->next) {
      // Only key children without a namespace count, as the expression's key name has no prefix. A
      // record with no key child is in no entry.
      if (!NameIs(child, key) || child->ns != nullptr) continue;
      xmlChar* text = xmlNodeGetContent(child);
      // A null content counts as the empty string, so an empty key element matches ''.
      const xmlChar* value = text != nullptr ? text : BAD_CAST "";
      if (!numeric) {
        AddUnlessLast(table.byText, std::string(reinterpret_cast<const char*>(value)), record);
      } else if (const double number = KeyNumber(value); !std::isnan(number)) {
        AddUnlessLast(table.byNumber, number, record);
      }
      xmlFree(text);
    }
  }
  return tables_.emplace(tableName, std::move(table)).first->second;
}

std::optional<std::vector<xmlNodePtr>> SelectionIndex::Select(xmlDocPtr doc, XPathEngine& engine,
                                                              const std::string& xpath,
                                                              const XPathVars& vars) {
  std::optional<KeyedPath> path = KeyedPathReader(xpath).Read();
  if (!path) return std::nullopt;
  BoundValue value;
  switch (path->kind) {
    case KeyedPath::Operand::Variable: {
      const auto var =
          std::find_if(vars.begin(), vars.end(), [&](const XPathVar& v) { return v.name == path->operand; });
      if (var == vars.end()) return std::nullopt;  // the engine reports it
      // BindingOf decides whether the variable compares as a number or as a string.
      value = BindingOf(*var);
      break;
    }
    case KeyedPath::Operand::Number:
      value.numeric = true;
      // The numeric literal goes through the same conversion as the keys, so "12" and "12.0" find
      // the same entry.
      value.number = KeyNumber(BAD_CAST path->operand.c_str());
      break;
    case KeyedPath::Operand::Literal:
      value.text = path->operand;
      break;
  }
  const Table& table =
      TableFor(doc, engine, path->basePath, std::move(path->steps), path->key, value.numeric);
  if (value.numeric) {
    // Adding 0.0 lets a -0 operand find the entry stored under 0.
    const auto found = table.byNumber.find(value.number + 0.0);
    // The form was recognised, so no match gives an empty selection rather than nullopt.
    return found != table.byNumber.end() ? found->second : std::vector<xmlNodePtr>();
  }
  const auto found = table.byText.find(value.text);
  return found != table.byText.end() ? found->second : std::vector<xmlNodePtr>();
}

}  // namespace karbex

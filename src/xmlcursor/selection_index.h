#pragma once
// Selections of the form "/a/b/c[key=value]" (value a variable, a number or a
// string literal), made once per photo row against thousands of records, would
// make an export grow with the square of the document. They are answered from
// a table of the records by key value, built on first use with the same XPath
// rules (string or number comparison of the key's text) and dropped by any
// edit that could change what it holds.
#include <libxml/tree.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "xmlcursor/xml_cursor.h"
#include "xmlcursor/xpath_engine.h"

namespace karbex {

// What one edit of a document touched: the node whose content changed and the
// subtrees inserted under it or removed from it.
struct DocumentEdit {
  const xmlNode* place = nullptr;
  std::vector<const xmlNode*> subtrees;
};

class SelectionIndex {
 public:
  // The nodes the expression selects, or nullopt when the expression is not of
  // the indexed form (the caller evaluates it).
  std::optional<std::vector<xmlNodePtr>> Select(xmlDocPtr doc, XPathEngine& engine, const std::string& xpath,
                                                const XPathVars& vars);
  void Forget(const DocumentEdit& edit);
  void Clear() { tables_.clear(); }

 private:
  struct Table {
    std::vector<std::string> steps;
    std::string key;
    std::unordered_map<std::string, std::vector<xmlNodePtr>> byText;
    std::unordered_map<double, std::vector<xmlNodePtr>> byNumber;
    bool MayChange(const DocumentEdit& edit) const;
  };
  Table& TableFor(xmlDocPtr doc, XPathEngine& engine, const std::string& basePath,
                  std::vector<std::string> steps, const std::string& key, bool numeric);

  std::unordered_map<std::string, Table> tables_;
};

}  // namespace karbex

/*
 * Turns a list of libxml2 nodes into indented XML text: the nodes are deep-copied under a wrapper
 * in a scratch document, run through a stylesheet compiled once per process, and the result is
 * serialised. The stylesheet rebuilds each element and attribute, drops comments and processing
 * instructions, and leaves the wrapper out. Namespace declarations are detached while the result
 * is written, and transformation errors are collected into a string and thrown as XMLCursorError.
 */
#include "xmlcursor/pretty_xml.h"

#include <libxslt/transform.h>
#include <libxslt/xsltInternals.h>
#include <libxslt/xsltutils.h>

#include <cstdarg>
#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "xmlcursor/node_walk.h"
#include "xmlcursor/xml_cursor.h"
#include "xmlcursor/xml_parser.h"

namespace karbex {
namespace {

// The nodes to show are copied under one wrapper element of a scratch
// document; the transformation starts from the wrapper's content.
constexpr char kStylesheet[] =
    R"xsl(<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="xml" indent="yes" omit-xml-declaration="yes"/>
  <xsl:template match="/"><xsl:apply-templates select="*/node()"/></xsl:template>
  <xsl:template match="*">
    <xsl:element name="{name()}" namespace="{namespace-uri()}">
      <xsl:for-each select="@*">
        <xsl:attribute name="{name()}" namespace="{namespace-uri()}"><xsl:value-of select="."/></xsl:attribute>
      </xsl:for-each>
      <xsl:apply-templates/>
    </xsl:element>
  </xsl:template>
  <xsl:template match="comment()|processing-instruction()"/>
</xsl:stylesheet>)xsl";

// A content-type tag some processors put into their result; the first one is
// taken out of the text.
constexpr std::string_view kContentTypeMeta =
    "<META http-equiv=\"Content-Type\" content=\"text/html; charset=UTF-16\">";

struct StylesheetFree {
  void operator()(xsltStylesheetPtr sheet) const { xsltFreeStylesheet(sheet); }
};
using StylesheetHandle = std::unique_ptr<xsltStylesheet, StylesheetFree>;

struct TransformContextFree {
  void operator()(xsltTransformContextPtr context) const { xsltFreeTransformContext(context); }
};

// Compiled once per process.
xsltStylesheetPtr IdentityStylesheet() {
  // Function-local static, built on first call; a failed compile stores null, so every later call
  // throws again instead of retrying.
  static const StylesheetHandle sheet = [] {
    // Subtracting 1 from sizeof leaves out the array's terminating zero; XML_PARSE_NONET keeps the
    // parser off the network.
    xmlDocPtr doc = xmlReadMemory(kStylesheet, sizeof kStylesheet - 1, nullptr, nullptr, XML_PARSE_NONET);
    xsltStylesheetPtr compiled = doc != nullptr ? xsltParseStylesheetDoc(doc) : nullptr;
    // On success the compiled stylesheet owns the document, so it is freed here only on failure.
    if (compiled == nullptr) xmlFreeDoc(doc);
    return StylesheetHandle(compiled);
  }();
  if (!sheet) throw XMLCursorError("The indentation stylesheet cannot be compiled");
  return sheet.get();
}

void CollectMessage(void* collected, const char* format, ...) {
  char buffer[1024];
  va_list args;
  va_start(args, format);
  // A message longer than the buffer is cut at 1023 characters; each call appends to the same
  // string.
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  *static_cast<std::string*>(collected) += buffer;
}

XmlDocHandle ScratchDocumentWith(const std::vector<const xmlNode*>& nodes) {
  XmlDocHandle doc(xmlNewDoc(BAD_CAST "1.0"));
  xmlNodePtr wrapper = xmlNewDocNode(doc.get(), nullptr, BAD_CAST "wrapper", nullptr);
  xmlDocSetRootElement(doc.get(), wrapper);
  for (const xmlNode* node : nodes) {
    if (node->type == XML_DTD_NODE) continue;
    // Deep copy (1) into the scratch document: the source tree is left untouched and the copies
    // are freed with doc.
    xmlAddChild(wrapper, xmlDocCopyNode(const_cast<xmlNodePtr>(node), doc.get(), 1));
  }
  return doc;
}

// Elements of the result keep their prefixed names, but the text shows no
// namespace declaration: the declarations the transformation had to make are
// hidden while the text is written.
class HiddenNamespaceDeclarations {
 public:
  explicit HiddenNamespaceDeclarations(xmlDocPtr doc) {
    const auto top = reinterpret_cast<xmlNodePtr>(doc);
    for (xmlNodePtr node = top; node != nullptr; node = NextInSubtree(node, top)) {
      // The element's ns pointer still refers to the detached declarations, which hidden_ keeps
      // alive, so the prefix is still written.
      if (node->type != XML_ELEMENT_NODE || node->nsDef == nullptr) continue;
      hidden_.emplace_back(node, node->nsDef);
      node->nsDef = nullptr;
    }
  }
  // Given back so that they are freed with their document.
  ~HiddenNamespaceDeclarations() {
    for (auto& [node, declarations] : hidden_) node->nsDef = declarations;
  }
  HiddenNamespaceDeclarations(const HiddenNamespaceDeclarations&) = delete;
  HiddenNamespaceDeclarations& operator=(const HiddenNamespaceDeclarations&) = delete;

 private:
  std::vector<std::pair<xmlNodePtr, xmlNsPtr>> hidden_;
};

std::string ResultText(xmlDocPtr result, xsltStylesheetPtr sheet) {
  // The declarations stay detached until this function returns, also when it throws.
  HiddenNamespaceDeclarations hidden(result);
  xmlChar* text = nullptr;
  int length = 0;
  // Passing the stylesheet lets its xsl:output settings (indentation, no XML declaration) shape
  // the text.
  if (xsltSaveResultToString(&text, &length, result, sheet) != 0)
    throw XMLCursorError("The transformation result cannot be written");
  std::string written =
      text != nullptr ? std::string(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length))
                      : "";
  xmlFree(text);
  return written;
}

}  // namespace

std::string PrettyText(const std::vector<const xmlNode*>& nodes) {
  xsltStylesheetPtr sheet = IdentityStylesheet();
  XmlDocHandle source = ScratchDocumentWith(nodes);
  std::unique_ptr<xsltTransformContext, TransformContextFree> context(
      xsltNewTransformContext(sheet, source.get()));
  std::string messages;
  // Errors raised during the transformation are appended to messages rather than going to
  // libxml2's global handler.
  xsltSetTransformErrorFunc(context.get(), &messages, &CollectMessage);
  XmlDocHandle result(xsltApplyStylesheetUser(sheet, source.get(), nullptr, nullptr, nullptr, context.get()));
  // Having a result document is not enough: an error state in the context also fails the call.
  if (!result || context->state == XSLT_STATE_ERROR)
    throw XMLCursorError(messages.empty() ? "The transformation failed" : Trim(messages));
  std::string pretty = ResultText(result.get(), sheet);
  const std::size_t meta = pretty.find(kContentTypeMeta);
  if (meta != std::string::npos) pretty.erase(meta, kContentTypeMeta.size());
  return pretty;
}

}  // namespace karbex

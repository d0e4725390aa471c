#pragma once
// Marker-based surgery on serialised XML: every span from an opening marker
// through the next closing marker is replaced (usually by nothing, which deletes
// the elements of one name; the SitAutoPro and TopAnnonces feeds rewrite a start
// tag this way).
#include <string>
#include <string_view>

namespace karbex {

// Repeats, until no span is left: find the first opening marker in the whole
// text, then the first closing marker that ends after that opening marker
// begins; replace the span from the opening marker through the closing marker
// by `replacement`, and start again from the beginning of the new text (so the
// replacement and the text around it are searched again). Matching is literal
// and case-sensitive. An empty marker matches nothing.
//
// A closing marker that ends before the first opening marker begins does not
// count: searching the whole text for it, as the plain restart-from-the-start
// loop does, never finishes on a text whose first element lacks its opening
// tag. On every text without such a stray closing marker the result is that
// of the plain loop; it is computed in one pass, in time linear in the text.
std::string ReplaceBetween(std::string_view text, std::string_view opening, std::string_view closing,
                           std::string_view replacement);

}  // namespace karbex

#include "services/replace_between.h"

#include <algorithm>
#include <vector>

namespace karbex {
namespace {

constexpr std::size_t kNotFound = std::string_view::npos;

// Knuth-Morris-Pratt automaton of one marker: the state is the length of the
// longest beginning of the marker that ends the bytes read so far, so a marker
// that straddles a replaced span is still seen.
class MarkerAutomaton {
 public:
  explicit MarkerAutomaton(std::string_view marker) : marker_(marker), border_(marker.size() + 1, 0) {
    for (std::size_t k = 1, state = 0; k < marker.size(); ++k) {
      while (state > 0 && marker[k] != marker[state]) state = border_[state];
      if (marker[k] == marker[state]) ++state;
      border_[k + 1] = state;
    }
  }

  std::string_view Marker() const { return marker_; }
  bool Complete(std::size_t state) const { return state == marker_.size(); }

  std::size_t Step(std::size_t state, char c) const {
    if (Complete(state)) state = border_[state];
    while (state > 0 && marker_[state] != c) state = border_[state];
    return marker_[state] == c ? state + 1 : state;
  }

  // The state after `text`, which must not end with the whole marker: only its
  // last bytes, fewer than the marker's length, can matter.
  std::size_t StateAfter(std::string_view text) const {
    const std::size_t tail = std::min(text.size(), marker_.size() - 1);
    std::size_t state = 0;
    for (char c : text.substr(text.size() - tail)) state = Step(state, c);
    return state;
  }

 private:
  std::string_view marker_;
  std::vector<std::size_t> border_;  // border_[k]: longest proper border of the first k bytes
};

// The text still to read: the bytes a replacement put back first (kept
// reversed, so that the next one is at the back), then the rest of the input.
class PendingText {
 public:
  explicit PendingText(std::string_view input) : input_(input) {}

  bool Empty() const { return putBack_.empty() && next_ == input_.size(); }
  bool OnlyInputLeft() const { return putBack_.empty(); }
  std::string_view RemainingInput() const { return input_.substr(next_); }
  void SkipInput(std::size_t count) { next_ += count; }

  char Take() {
    if (putBack_.empty()) return input_[next_++];
    const char c = putBack_.back();
    putBack_.pop_back();
    return c;
  }

  // `bytes` are read before everything still pending.
  void PutBack(std::string_view bytes) { putBack_.append(bytes.rbegin(), bytes.rend()); }

 private:
  std::string_view input_;
  std::size_t next_ = 0;
  std::string putBack_;
};

// Reads the text once, left to right, into the result. The result never holds
// a whole opening marker outside the span being looked at: a replacement cuts
// the result back to where the span began and puts the replacement (and any
// byte read past the closing marker) in front of the text still to read, which
// is exactly the restart-from-the-start loop without rereading the prefix.
class SpanReplacer {
 public:
  SpanReplacer(std::string_view text, std::string_view opening, std::string_view closing,
               std::string_view replacement)
      : pending_(text), opening_(opening), closing_(closing), replacement_(replacement) {
    result_.reserve(text.size());
  }

  std::string Run() {
    while (!pending_.Empty()) {
      if (spanStart_ == kNotFound) {
        if (Read(opening_, openingState_)) OpeningFound();
      } else if (Read(closing_, closingState_)) {
        ReplaceSpan(result_.size());
      }
    }
    return std::move(result_);
  }

 private:
  // Moves text into the result until `automaton` sees its whole marker or the
  // text ends; returns whether the marker was seen. Plain input is searched in
  // bulk when no marker is partly matched.
  bool Read(const MarkerAutomaton& automaton, std::size_t& state) {
    if (state != 0 || !pending_.OnlyInputLeft()) {
      const char c = pending_.Take();
      result_.push_back(c);
      state = automaton.Step(state, c);
      return automaton.Complete(state);
    }
    const std::string_view rest = pending_.RemainingInput();
    const std::size_t at = rest.find(automaton.Marker());
    const std::size_t taken = at == kNotFound ? rest.size() : at + automaton.Marker().size();
    result_.append(rest.substr(0, taken));
    pending_.SkipInput(taken);
    if (at == kNotFound) return false;
    state = automaton.Marker().size();
    return true;
  }

  // A closing marker counts when it ends after the opening marker begins, so
  // one that overlaps the opening marker's end has already been read.
  void OpeningFound() {
    spanStart_ = result_.size() - opening_.Marker().size();
    const std::size_t overlap = closing_.Marker().size() - 1;
    const std::size_t from = spanStart_ > overlap ? spanStart_ - overlap : 0;
    const std::size_t closingAt = std::string_view(result_).find(closing_.Marker(), from);
    if (closingAt != kNotFound) {
      ReplaceSpan(closingAt + closing_.Marker().size());
      return;
    }
    closingState_ = closing_.StateAfter(std::string_view(result_).substr(from));
  }

  void ReplaceSpan(std::size_t spanEnd) {
    pending_.PutBack(std::string_view(result_).substr(spanEnd));
    pending_.PutBack(replacement_);
    result_.resize(spanStart_);
    spanStart_ = kNotFound;
    openingState_ = opening_.StateAfter(result_);
  }

  PendingText pending_;
  MarkerAutomaton opening_;
  MarkerAutomaton closing_;
  std::string_view replacement_;
  std::string result_;
  std::size_t spanStart_ = kNotFound;  // where the opening marker in the result begins
  std::size_t openingState_ = 0;
  std::size_t closingState_ = 0;
};

}  // namespace

std::string ReplaceBetween(std::string_view text, std::string_view opening, std::string_view closing,
                           std::string_view replacement) {
  if (opening.empty() || closing.empty()) return std::string(text);
  return SpanReplacer(text, opening, closing, replacement).Run();
}

}  // namespace karbex

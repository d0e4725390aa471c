#pragma once
// Errors that end an export. Their text is Windows-1252, like every text of the
// exporters; the front ends convert it for display.
#include <stdexcept>
#include <string>

namespace karbex {

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file could not be opened, written or created (Delphi's EInOutError).
class InOutError : public Error {
 public:
  using Error::Error;
};

// A text could not be converted to a number (Delphi's EConvertError).
class ConvertError : public Error {
 public:
  using Error::Error;
};

}  // namespace karbex

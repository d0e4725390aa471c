#pragma once
// Errors of the archive component. Like every error that ends an export, the
// text is Windows-1252.
#include "platform/error.h"

namespace karbex {

class ZipException : public Error {
 public:
  using Error::Error;
};

}  // namespace karbex

/*
 * Turns an errno value into the C library's message text.
 */
#include "cli/errors.h"

#include <cstring>

namespace solvane::cli {

std::string system_error_text(int error_number) {
  return std::strerror(error_number);
}

}  // namespace solvane::cli

/*
 * Writes the text by its length, as a string_view may lack a terminator, then exits with
 * EXIT_FAILURE.
 */
#include "libs/q7rova/allocation_failure.h"

#include <cstdio>
#include <cstdlib>

namespace q7rova {

void EndOnAllocationFailure(std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    std::exit(EXIT_FAILURE);
}

}  // namespace q7rova

#pragma once

#include <stdexcept>
#include <string>

namespace q7rova {

// A data error of the library: its text is the message that the run writes to
// standard error as it stands.
class CTextException : public std::runtime_error {
public:
    explicit CTextException(const std::string& text) : std::runtime_error(text) {}
};

// The cable table cannot be opened or lacks a column that the record binds.
class CDatabaseException : public std::runtime_error {
public:
    explicit CDatabaseException(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace q7rova

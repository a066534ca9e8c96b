#pragma once

#include <exception>
#include <string_view>

namespace q7rova {

// The library runs inside a console engine: what would be a message box goes to
// standard error, and the caller then carries on with a fixed result or raises
// CUserException.
void ShowMeshMessage(std::string_view text);

// A mesh step was abandoned after its message; the mesh is not usable.
class CUserException : public std::exception {
public:
    const char* what() const noexcept override { return "mesh generation abandoned"; }
};

// Shows the message and throws CUserException.
[[noreturn]] void AbandonMesh(std::string_view text);

}  // namespace q7rova

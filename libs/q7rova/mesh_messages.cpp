#include "libs/q7rova/mesh_messages.h"

#include <cstdio>
#include <string>

namespace q7rova {

void ShowMeshMessage(std::string_view text)
{
    // Error texts on standard error each start on a line of their own.
    const std::string line = "\n" + std::string(text) + "\n";
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

void AbandonMesh(std::string_view text)
{
    ShowMeshMessage(text);
    throw CUserException();
}

}  // namespace q7rova

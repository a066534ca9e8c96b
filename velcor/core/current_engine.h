#pragma once
// The kind of the database engine in use. The application data object owns
// the engines and sets the kind whenever it changes the current engine; the
// shared routines only need to know which backend that is.

namespace velcor::core {

enum class EngineKind { XBase = 1, Oracle = 2, Access = 3 };

EngineKind CurrentEngineKind();
void SetCurrentEngineKind(EngineKind kind);

}  // namespace velcor::core

/*
 * Keeps the engine kind in one process-wide variable, XBase until it is set.
 */
#include "velcor/core/current_engine.h"

namespace velcor::core {
namespace {
EngineKind currentEngineKind = EngineKind::XBase;
}

EngineKind CurrentEngineKind() { return currentEngineKind; }
void SetCurrentEngineKind(EngineKind kind) { currentEngineKind = kind; }

}  // namespace velcor::core

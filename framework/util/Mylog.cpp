/*
 * Hands each message to the engine's log as a format argument, so braces inside a message are
 * printed as text.
 */
#include "framework/util/Mylog.h"

#include "platform/engine/core/Log.h"
#include "platform/engine/core/Object.h"

namespace BeatFramework {

void Mylog::Log(std::string_view mess) {
    engine::Log::Info("{0}", mess);
}

void Mylog::Log(std::string_view mess, const engine::Object* context) {
    if (!context) return Log(mess);
    engine::Log::Info("{0} ({1})", mess, context->name());
}

}  // namespace BeatFramework

#include "platform/engine/app/StopSignals.h"

#include <signal.h>

#include <csignal>

#include "platform/engine/app/Application.h"
#include "platform/engine/core/Log.h"

namespace engine {
namespace {

// Written by the handler, read by the frame loop: the only state a handler may touch.
volatile std::sig_atomic_t gCaught = 0;
bool gInstalled = false;

extern "C" void OnStopSignal(int signal) {
    gCaught = signal;
}

void SetHandler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // One shot: the next signal finds the default action and ends the process.
    action.sa_flags = handler == SIG_DFL ? 0 : SA_RESETHAND;
    sigaction(signal, &action, nullptr);
}

}  // namespace

void StopSignals::Catch() {
    gCaught = 0;
    for (int signal : {SIGTERM, SIGINT}) SetHandler(signal, &OnStopSignal);
    gInstalled = true;
}

void StopSignals::Release() {
    if (!gInstalled) return;
    for (int signal : {SIGTERM, SIGINT}) SetHandler(signal, SIG_DFL);
    gInstalled = false;
}

void StopSignals::Poll() {
    const int signal = gCaught;
    if (signal == 0) return;
    gCaught = 0;
    Log::Info("{} received: the run stops after this frame",
              signal == SIGINT ? "SIGINT" : "SIGTERM");
    Application::Quit(128 + signal);
}

}  // namespace engine

#pragma once
// Reachability: whether the device can reach a network, as the platform sees it: some
// interface other than the loopback is up and running and holds an IPv4 or IPv6 address.
// This says nothing about whether a given server answers; it is the cheap test the game makes
// once per frame while it waits to go online.

#include "platform/engine/app/Application.h"

namespace engine {

class Reachability {
public:
    /// Asks the operating system for its interfaces (getifaddrs); NotReachable when none
    /// qualifies or the list cannot be read.
    static NetworkReachability FromInterfaces();
    /// Makes FromInterfaces the platform's answer to Application::internetReachability
    /// (the --offline flag and the harness still override it).
    static void InstallProbe();
};

}  // namespace engine

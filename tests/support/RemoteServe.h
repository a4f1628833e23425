#pragma once
// Serving remote settings in a harness test: a fetch that succeeds at once with the given
// values, activated, so that they are in force from the next read on.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/engine/app/Harness.h"
#include "platform/sdk/remoteconfig/RemoteConfig.h"

/// Makes `values` (served texts by key text) the remote settings in force; keys not given read
/// their defaults again.
inline void ServeRemote(engine::Harness& harness, std::map<std::string, std::string> values) {
    sdk::RemoteConfig::ScriptNextFetch(
        {.succeeds = true, .values = std::move(values), .delaySeconds = 0.0});
    sdk::RemoteConfig::FetchAsync(0, {});
    harness.Step();
    ASSERT_TRUE(sdk::RemoteConfig::Activate());
}

#pragma once
// Checks that a broken resource document is refused with a message naming its fault.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/Log.h"
#include "platform/engine/resources/Value.h"

/// Parses `json`, builds it with `build(doc)` and expects nullptr and a log line holding
/// `message`.
template <class Build>
void ExpectRefused(const char* json, const char* message, Build build) {
    engine::Log::Clear();
    std::string err;
    auto doc = engine::Value::ParseJson(json, &err);
    ASSERT_TRUE(doc) << err;
    EXPECT_EQ(build(*doc), nullptr) << json;
    EXPECT_TRUE(engine::Log::Contains(message)) << "expected: " << message;
}

#pragma once
// The outcome handed to ServerMgr's callbacks.

#include <cstdint>

enum class HttpRequestCallback : int32_t { Success = 0, Error = 1 };

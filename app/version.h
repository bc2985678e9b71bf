#pragma once

namespace zorvane {
constexpr const char* kVersion = "0.1";
} // namespace zorvane

#pragma once
// A fuzz target: LLVMFuzzerTestOneInput is called with one input at a time. Built with
// libFuzzer when clang is there (preset "fuzz"), and in every build with replay_main.cpp,
// which runs the inputs of its corpus folder as a test.
#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace bv::fuzz {

inline std::string_view text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// A broken promise of the code under test: stops the run so the fuzzer keeps the input.
[[noreturn]] inline void broken() { __builtin_trap(); }

}  // namespace bv::fuzz

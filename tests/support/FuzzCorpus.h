#pragma once
// Runs every seed of a fuzz corpus (fuzz/corpus/<name>/) through the entry function the fuzzer
// runs: a seed named "ok-..." must be accepted and one named "bad-..." rejected; none may crash.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace engine::test {

using FuzzEntry = std::function<bool(const uint8_t*, size_t)>;
void expectCorpusSeedsAsNamed(const std::string& corpus, const FuzzEntry& entry);

}  // namespace engine::test

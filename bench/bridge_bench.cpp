// The work the host does for each page call before a command runs: reading the message,
// deciding the caller's origin and asking the permission gate.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "bridge/gate.hpp"
#include "bridge/origin_rules.hpp"
#include "bridge/permission_set.hpp"
#include "shell/ipc/call_message.hpp"

namespace {

using namespace velmora;

// The inner call is serialised to a string and nested as the "call" field of the outer object, so
// each parse reads a JSON text held inside another JSON text.
std::string message_for(const char* key) {
  nlohmann::json call = {{"cmd", key}, {"key", "0123456789abcdef0123456789abcdef"},
                         {"payload", {{"name", "Alice"}}}};
  return nlohmann::json{{"call", call.dump()}, {"frame", "velmora://localhost/"}, {"top", true}}
      .dump();
}

void BM_ParseCallMessage(benchmark::State& state) {
  const std::string text = message_for("greet");
  for (auto _ : state) benchmark::DoNotOptimize(shell::parse_call_message(text));
}
BENCHMARK(BM_ParseCallMessage);

void BM_GateCheck(benchmark::State& state, const char* key) {
  // The gate and its permission set are built once, before the timed loop, so only classifying the
  // origin and the check are measured.
  const bridge::PermissionGate gate(bridge::PermissionSet::built_in().value());
  const std::string_view schemes[] = {"velmora"};
  for (auto _ : state) {
    // Classifying the origin sits inside the loop, so each iteration also pays for deciding where
    // the caller comes from.
    auto origin = bridge::classify_origin("velmora://localhost/", "velmora://localhost", schemes);
    benchmark::DoNotOptimize(gate.check(key, "main", "main", origin));
  }
}
// The three keys are the program's own command and two plugin commands, labelled by whether the
// built-in set grants them.
BENCHMARK_CAPTURE(BM_GateCheck, own_command, "greet");
BENCHMARK_CAPTURE(BM_GateCheck, granted_plugin_command, "plugin:window|title");
BENCHMARK_CAPTURE(BM_GateCheck, refused_plugin_command, "plugin:window|set_title");

void BM_BuildPermissionSet(benchmark::State& state) {
  // This times building the whole built-in permission set, which the gate benchmark pays for only
  // once.
  for (auto _ : state) benchmark::DoNotOptimize(bridge::PermissionSet::built_in());
}
BENCHMARK(BM_BuildPermissionSet);

}  // namespace

// Cost of answering one request from the real embedded table. Nothing is cached, so every
// request pays for a full brotli decode of its entry.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "content/asset_table.hpp"
#include "content/content_scheme.hpp"
#include "content/origin.hpp"

namespace {

using velmora::content::AssetTable;
using velmora::content::ContentScheme;

void respond(benchmark::State& state, const std::string& path) {
  const AssetTable table(velmora::content::embedded_assets());
  const ContentScheme scheme(table, std::string(velmora::content::origin));
  const std::string url = std::string(velmora::content::origin) + path;
  std::size_t bytes = 0;
  for (auto _ : state) {
    const velmora::content::Response response = scheme.respond(url);
    bytes += response.body.size();
    benchmark::DoNotOptimize(response);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}

// The start page, the page's script, and a miss that walks all fallbacks to the start page.
BENCHMARK_CAPTURE(respond, root, std::string("/"));
BENCHMARK_CAPTURE(respond, main_js, std::string("/main.js"));
BENCHMARK_CAPTURE(respond, fallback, std::string("/no/such/file.png"));

}  // namespace

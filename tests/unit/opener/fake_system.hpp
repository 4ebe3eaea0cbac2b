// Stands in for the operating system: a set of existing paths and a record of every call.
#pragma once

#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "bridge/opener/system.hpp"

namespace velmora::bridge::opener {

struct FakeSystem final : System {
  std::set<std::string> existing;
  std::set<std::string> directories;
  std::vector<std::string> calls;
  std::mutex mutex;

  // Relative paths count as lying under /work, so "rel.mp4" becomes "/work/rel.mp4"; paths
  // starting with '/' come back unchanged.
  Result<std::string> absolute(std::string_view path) override {
    std::string text(path);
    return text.starts_with('/') ? text : "/work/" + text;
  }
  // Both answers come only from the sets the test fills in.
  bool exists(const std::string& path) override { return existing.count(path) > 0; }
  bool is_directory(const std::string& path) override { return directories.count(path) > 0; }
  Result<void> open(const std::string& target, const std::optional<std::string>& program) override {
    record("open " + target + (program ? " with " + *program : ""));
    return {};
  }
  Result<void> show_items(const std::string& folder,
                          const std::vector<std::string>& items) override {
    std::string call = "show " + folder + ":";
    for (const auto& item : items) call += " " + item;
    record(call);
    return {};
  }
  // open and show_items may be called from worker threads, as the plug-in test shows, so appends
  // to calls go through the mutex.
  void record(std::string call) {
    std::lock_guard lock(mutex);
    calls.push_back(std::move(call));
  }
};

}  // namespace velmora::bridge::opener

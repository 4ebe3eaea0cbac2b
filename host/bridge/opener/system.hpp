// What the opener needs from the operating system, behind one small interface so that tests
// can stand in for it. The Linux implementation uses GIO and the session bus.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/result.hpp"

namespace velmora::bridge::opener {

class System {
 public:
  virtual ~System() = default;

  // The path made absolute (against the working folder, "." and ".." resolved by name).
  virtual Result<std::string> absolute(std::string_view path) = 0;
  virtual bool exists(const std::string& absolute_path) = 0;
  virtual bool is_directory(const std::string& absolute_path) = 0;

  // Opens a URL or path with the default handler (a folder in the file manager), or with
  // the named program, given the target as its one argument.
  virtual Result<void> open(const std::string& target,
                            const std::optional<std::string>& program) = 0;

  // Shows `items` selected in their folder `folder` in the file manager.
  virtual Result<void> show_items(const std::string& folder,
                                  const std::vector<std::string>& items) = 0;
};

}  // namespace velmora::bridge::opener

// roundup-host --snapshot DIR: the module paints its shown windows into
// DIR/.live (it is told so through the environment before it is loaded);
// after each scenario step that changed a window the picture is copied to
// DIR/NNN-<step>.png (NNN the step's number; with several windows changed,
// DIR/NNN-<step>-<window>.png). Used by roundup-host.
#pragma once

#include <map>
#include <string>

namespace roundup::host {

class SnapshotFolder {
 public:
  explicit SnapshotFolder(std::string folder) : folder_(std::move(folder)) {}

  // Creates the folders and names the live one in the module's environment;
  // false (with the reason) when the folder cannot be made.
  bool Prepare(std::string* error);
  // Copies the pictures that changed since the last step; answers how many.
  int AfterStep(int step_number, const std::string& step);

  std::string live_folder() const { return folder_ + "/.live"; }

 private:
  std::string folder_;
  std::map<std::string, std::string> seen_;  // file name -> contents
};

}  // namespace roundup::host

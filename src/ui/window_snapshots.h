// Pictures of the module's windows for people watching a run: when the
// environment variable ROUNDUP_SNAPSHOT_DIR names a folder (roundup-host
// --snapshot sets it), every shown window is painted into
// <folder>/<window name>.png each time its picture changes. Installed by the
// module's start-up code; does nothing in a build without a painting backend.
#pragma once

#include <string>

namespace roundup {

inline constexpr const char* kSnapshotFolderVariable = "ROUNDUP_SNAPSHOT_DIR";

// Reads the variable and, when it names a folder, starts following the windows.
void InstallWindowSnapshots();

// Called after each outermost host message: the windows may have changed, so
// the followers installed above look at them. Never throws.
void WindowsMayHaveChanged();

// Paints every shown window whose picture changed into `folder`.
void WriteWindowSnapshots(const std::string& folder);

}  // namespace roundup

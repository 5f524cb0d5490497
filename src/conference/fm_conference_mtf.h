// TfmConferenceMTF: the order window of the conference blank, the window class
// this module registers. Host's user-interface thread only.
#pragma once

#include "ui/fm_custom_mtf.h"

namespace roundup {

class TfmConferenceMTF : public TfmCustomMTF {
 public:
  TfmConferenceMTF() = default;
  // The window factory registered with the plug-in descriptor.
  static TfmCustomMTF* NewWindow();
};

}  // namespace roundup

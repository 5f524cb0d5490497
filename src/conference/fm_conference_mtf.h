// TfmConferenceMTF: the order window of the conference blank, the window class
// this module registers. For now it is the shared order window under its own
// name; the conference's fields come on top of it. Host's user-interface
// thread only.
#pragma once

#include "ui/fm_custom_mtf.h"

namespace roundup {

class TfmConferenceMTF : public TfmCustomMTF {
 public:
  // The window factory registered with the plug-in descriptor: a complete
  // window (its creation handler has run), owned by the caller.
  static tOrderWindow* NewWindow();

 protected:
  friend class TfmCustomMTF;
  TfmConferenceMTF() { SetName("fmConferenceMTF"); }
};

}  // namespace roundup

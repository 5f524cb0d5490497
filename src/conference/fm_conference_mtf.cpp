#include "conference/fm_conference_mtf.h"

namespace roundup {

TfmCustomMTF* TfmConferenceMTF::NewWindow() { return new TfmConferenceMTF(); }

}  // namespace roundup

#include "conference/fm_conference_mtf.h"

namespace roundup {

TfmCustomMTF* TfmConferenceMTF::CreateWindow() { return new TfmConferenceMTF(); }

}  // namespace roundup

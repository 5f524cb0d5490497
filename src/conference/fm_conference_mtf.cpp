#include "conference/fm_conference_mtf.h"

namespace roundup {

TfmCustomMTF* TfmConferenceMTF::NewWindow() { return MakeForm<TfmConferenceMTF>().release(); }

}  // namespace roundup

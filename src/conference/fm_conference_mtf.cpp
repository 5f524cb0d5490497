#include "conference/fm_conference_mtf.h"

namespace roundup {

tOrderWindow* TfmConferenceMTF::NewWindow() { return MakeForm<TfmConferenceMTF>().release(); }

}  // namespace roundup

// The public header compiled as C++ with the same layout checks as the C99
// translation unit beside it.
#include "plugin_abi_offsets.h"

static_assert(PT_ABI_VERSION >= 1, "the interface has a version");
PT_InitializeFn pt_check_initialize_cpp = PT_Initialize;

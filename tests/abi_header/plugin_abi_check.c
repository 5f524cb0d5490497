/* The public header compiled as strict C99: a host written in C must be able to
 * include it without warnings, and its layouts must hold in C as well. */
#include "plugin_abi_offsets.h"

/* A host may link against the prototypes; taking their addresses proves they
 * are declared with the calling convention of the function pointer types. */
PT_InitializeFn pt_check_initialize = PT_Initialize;
PT_FinalizeFn pt_check_finalize = PT_Finalize;
PT_ProcessMessageFn pt_check_process_message = PT_ProcessMessage;

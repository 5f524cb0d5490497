/* A function of the message entry's shape that only answers: the cost of an
   exported call through a pointer, which the dispatch figure is measured against. */
#include <stdint.h>

#include "roundup/plugin_abi.h"

uint8_t PT_CALL Bare_ProcessMessage(uintptr_t handle, uint32_t message, void *record,
                                    int32_t *result) {
  (void)handle;
  (void)message;
  if (record) ((uint8_t *)record)[8] = 1;
  if (result) *result = 0;
  return 1;
}

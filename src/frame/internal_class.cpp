/*
 * Unregisters an object as it dies, unless no registry is set.
 */
#include "frame/internal_class.h"

#include "frame/object_manager.h"

namespace roundup {

tInternalClass::~tInternalClass() {
  if (tObjectManager* registry = ModuleRegistry()) registry->ForgetObject(this);
}

}  // namespace roundup

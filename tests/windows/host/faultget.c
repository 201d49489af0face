// The faulting test control of faulty.h, faulting in get.
#define FAULT_GET
#include "faulty.h"

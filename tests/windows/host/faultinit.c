// The faulting test control of faulty.h, faulting in init.
#define FAULT_INIT
#include "faulty.h"

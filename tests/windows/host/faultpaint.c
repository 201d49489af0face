// The faulting test control of faulty.h, faulting in paint.
#define FAULT_PAINT
#include "faulty.h"

// The faulting test control of faulty.h, faulting in click.
#define FAULT_CLICK
#include "faulty.h"

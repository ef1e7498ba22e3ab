#pragma once
// The escape-time kernel, which lives in the engine with every faster path built on its loop.

#include "engine/x87_kernel.h"

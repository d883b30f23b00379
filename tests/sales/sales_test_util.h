#pragma once

// Helpers of the sales screen tests: typing into boxes (test_text.h).

#include "test_text.h"

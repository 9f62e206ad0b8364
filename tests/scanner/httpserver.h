// The test server moved to the shared test support.
#pragma once
#include "support/httpserver.h"

#pragma once

// The edition is chosen for the whole run and read by every subsystem: it lives in the ground.
#include "common/edition.h"

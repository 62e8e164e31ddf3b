#pragma once
// The device library's public interface, all in one include.

#include "qmos/crc.h"
#include "qmos/mem.h"
#include "qmos/optical.h"
#include "qmos/pack.h"
#include "qmos/program.h"
#include "qmos/tables.h"
#include "qmos/transfer.h"
#include "qmos/budget.h"
#include "qmos/epaper.h"
#include "qmos/events.h"
#include "qmos/hal.h"
#include "qmos/lights.h"
#include "qmos/os.h"
#include "qmos/ticker.h"
#include "qmos/trace.h"
#include "qmos/vibes.h"

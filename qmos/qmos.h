#pragma once
// The device library's public interface, all in one include.

#include "qmos/crc.h"
#include "qmos/mem.h"
#include "qmos/optical.h"
#include "qmos/pack.h"
#include "qmos/program.h"
#include "qmos/tables.h"

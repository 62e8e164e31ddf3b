#pragma once
// The e-paper faces as grids of grey levels 0 (lightest) .. 4 (darkest):
// shoe 18 x 3 cells, belt 6 x 1, ring (and any other device) 1 x 1.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

//! Writes the device's grid size; either output may be null. Safe inside a host callback.
void qmos_epaper_grid(uint32_t device, uint8_t *columns, uint8_t *rows);
//! Writes the cells of a face row by row into buf; returns the cell count, or 0 when buf is
//! null or cap is smaller than the grid. Safe inside a host callback.
int32_t qmos_epaper_cells(uint32_t device, uint32_t face, uint8_t *buf, int32_t cap);

#ifdef __cplusplus
}
#endif

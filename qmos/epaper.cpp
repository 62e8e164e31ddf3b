/*
 * Turns a device and face number into a grid of grey levels. qmos_epaper_grid gives the grid size,
 * and qmos_epaper_cells fills a caller's buffer row by row through cell(), which maps a face to a
 * level at each position. Faces 0..4 are plain grey levels; faces 5..8 are patterns that collapse
 * to one level on a single-cell device.
 */
#include "qmos/epaper.h"

#include "qmos/tables.h"

void qmos_epaper_grid(uint32_t device, uint8_t *columns, uint8_t *rows)
{
    uint8_t c = 1, r = 1;
    if (device == QM_DEV_SHOE)
        c = 18, r = 3;
    else if (device == QM_DEV_BELT)
        c = 6, r = 1;
    if (columns)
        *columns = c;
    if (rows)
        *rows = r;
}

// Levels run from 0 to 4. Any face number above 8 gives a blank cell.
static uint8_t cell(uint32_t device, uint32_t face, uint32_t x, uint32_t r, uint32_t columns)
{
    if (face <= 4)
        return static_cast<uint8_t>(face);
    // Any device that is not a shoe or a belt has a one-cell grid, so it is treated here as a
    // ring.
    const bool ring = device != QM_DEV_SHOE && device != QM_DEV_BELT;
    switch (face) {
    case 5: // gradient left to right
        // Example: shoe, 18 columns: x=0 gives 0, x=9 gives 36/17=2, x=17 gives 4. A one-column
        // device would make columns-1 zero, but that device takes the ring branch before the
        // division.
        return static_cast<uint8_t>(ring ? 0 : 4 * x / (columns - 1));
    case 6: // odd columns dark
        return !ring && x % 2 == 1 ? 4 : 0;
    case 7: // diagonal stripes
        if (ring)
            return 4;
        return (x + r) % 3 == 0 ? 4 : 0;
    case 8: // checkerboard
        if (ring)
            return 0;
        // Row 1 is dark on odd columns, the other rows on even ones, so neighbouring rows
        // alternate.
        return (r == 1 ? x % 2 == 0 : x % 2 == 1) ? 4 : 0;
    default:
        return 0;
    }
}

int32_t qmos_epaper_cells(uint32_t device, uint32_t face, uint8_t *buf, int32_t cap)
{
    uint8_t columns, rows;
    qmos_epaper_grid(device, &columns, &rows);
    const int32_t count = columns * rows;
    // The buffer must hold the whole grid, 54 cells for a shoe; nothing is written when it is
    // smaller.
    if (!buf || cap < count)
        return 0;
    for (uint32_t r = 0; r < rows; ++r) {
        for (uint32_t x = 0; x < columns; ++x)
            buf[r * columns + x] = cell(device, face, x, r, columns);
    }
    return count;
}

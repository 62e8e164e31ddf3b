#pragma once
// Draws a simulated wearable with QPainter: the ring with its 36 LEDs and
// round face, the belt's strip of six e-paper cells, or the shoe's panel of
// 18 × 3 cells, and the small face swatch of the e-paper editor.

#include <QColor>
#include <QSizeF>

#include <cstdint>
#include <string>
#include <vector>

class QPainter;

namespace DeviceFacePainting {

//! The paper colour of a darkness level 0..1.
QColor paper(double level);

//! The whole device in a canvas of `size`, shifted sideways by `dx`. `rgb` holds
//! 0x00RRGGBB per LED; the ring is lit when some entry is not 0. Any id but
//! "ring" and "belt" is drawn as a shoe.
void paint(QPainter &painter, QSizeF size, const std::string &device, const std::vector<std::uint32_t> &rgb,
           std::int64_t face, double dx = 0);

//! A 6 × 6 cell preview of a face filling `size`, outlined in `primary` at opacity 0.18.
void paintSwatch(QPainter &painter, QSizeF size, std::int64_t face, QColor primary);

} // namespace DeviceFacePainting

#pragma once
// The composer's own codec of format v2 device programs. It writes the same
// bytes as the device's encoder; it reads back what it wrote with fewer range
// checks than the device (no length bound, and quiet hours, daily times,
// intervals and every-hours are taken as they come). It stays apart from the
// device library's codec because it names the fault it finds, where the
// library only refuses; tests/device/qmcodecagreement_test.cpp keeps the two
// writing the same bytes. The CRCs are the library's own.

#include "device/program.h"
#include "device/qmbad.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Qm {

using Bytes = std::vector<std::uint8_t>;

//! Upper bound of Qm::opticalChunks: 15 parts of 21 bytes (count and index share a byte).
inline constexpr std::size_t opticalMaxBytes = 315;
inline constexpr std::size_t opticalPartBytes = 21;

//! CRC-16/IBM-3740 (poly 0x1021, start 0xFFFF, MSB first); 0xFFFF for no bytes.
//! The device library's own, so both sides check programs alike.
std::uint16_t crc16(std::span<const std::uint8_t> bytes);
//! CRC-8/SMBUS (poly 0x07, start 0, MSB first); 0 for no bytes. The device library's own.
std::uint8_t crc8(std::span<const std::uint8_t> bytes);

//! Two lowercase hexadecimal digits per byte, no separators.
std::string hex(std::span<const std::uint8_t> bytes);

//! The v2 bytes of a program; throws Bad naming the first thing out of range.
Bytes encode(const Program &program);
//! The program of v2 bytes; throws Bad naming the first fault found.
Program decode(std::span<const std::uint8_t> bytes);

//! Splits program bytes into 0xA7 light frames of up to 21 bytes each, every
//! frame carrying the low 8 bits of `target` and `seq`; throws Bad beyond 315 bytes.
std::vector<Bytes> opticalChunks(std::span<const std::uint8_t> bytes, std::int64_t target,
                                 std::int64_t seq);

} // namespace Qm

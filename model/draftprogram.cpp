/*
 * Builds a draft's device program and its encoded bytes, turning a codec refusal into no value.
 */
#include "model/draftprogram.h"

#include "device/qmbad.h"

Program programOf(const Draft &d)
{
    Program program;
    // Only the low 8 bits are kept: version 0x1234 gives 0x34.
    program.ver = d.version & 0xFF;
    program.schedules = d.schedules;
    program.rules = d.rules2;
    return program;
}

std::optional<Qm::Bytes> programBytes(const Draft &d)
{
    try {
        return Qm::encode(programOf(d));
    } catch (const Qm::Bad &) {
        return std::nullopt;
    }
}

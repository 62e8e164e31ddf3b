#pragma once
// One user control of a script extension: a button, slider, toggle, text
// field or choice. A plain value; equality covers all nine fields.

#include "support/openenum.h"

#include <QUuid>

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ControlType { button, slider, toggle, text, choice };
inline constexpr std::array<std::string_view, 5> controlTypeNames{"button", "slider", "toggle", "text",
                                                                   "choice"};
constexpr std::span<const std::string_view> rawNames(ControlType) { return controlTypeNames; }

struct Control {
    using Type = OpenEnum<ControlType>;
    QUuid id = QUuid::createUuid();
    Type type = ControlType::button; //!< another stored text is kept as it is
    std::string label;
    std::string key;             //!< name of the value the control sets (all types but button)
    std::string run;             //!< script function a button calls
    double min = 0;
    double max = 1;
    double value = 0;            //!< slider or toggle value, or the selected option of a choice
    std::vector<std::string> options;

    bool operator==(const Control &) const = default;
};

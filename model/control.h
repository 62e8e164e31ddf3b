#pragma once
// One user control of a script extension: a button, slider, toggle, text
// field or choice. A plain value; equality covers all nine fields.

#include <QUuid>

#include <string>
#include <vector>

struct Control {
    QUuid id = QUuid::createUuid();
    std::string type = "button"; //!< "button", "slider", "toggle", "text" or "choice"
    std::string label;
    std::string key;             //!< name of the value the control sets (all types but button)
    std::string run;             //!< script function a button calls
    double min = 0;
    double max = 1;
    double value = 0;            //!< slider or toggle value, or the selected option of a choice
    std::vector<std::string> options;

    bool operator==(const Control &) const = default;
};

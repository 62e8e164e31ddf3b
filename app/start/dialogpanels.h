#pragma once
// The window application's open and save panels: Qt's own file dialog, which
// can also choose a folder where a request allows folders (an extension
// folder is picked like a file, not entered).

#include "store/filepanels.h"

class QWidget;

class DialogPanels : public FilePanels {
public:
    explicit DialogPanels(QWidget *parent = nullptr) : parent_(parent) {}
    std::optional<QString> open(const Open &request) override;
    std::optional<QString> save(const Save &request) override;

private:
    QWidget *parent_;
};

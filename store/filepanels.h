#pragma once
// The open and save panels, as the importers and the export ask for them. The
// window application puts real dialogs behind this; tests answer with fixture
// paths. A panel that is cancelled answers nothing.

#include <QString>
#include <QStringList>

#include <optional>

class FilePanels {
public:
    struct Open {
        QStringList nameFilters;    //!< e.g. "*.json"; empty means any file
        bool allowFolders = false;  //!< folders may be chosen as well as files
        QString startFolder;        //!< empty: wherever the dialog likes
    };
    struct Save {
        QString suggestedName;      //!< what the name field holds at first
        QStringList nameFilters;
    };

    virtual ~FilePanels() = default;
    virtual std::optional<QString> open(const Open &request) = 0;
    virtual std::optional<QString> save(const Save &request) = 0;
};

//! Answers every panel as cancelled: what headless runs get until a window installs its own.
class NoFilePanels : public FilePanels {
public:
    std::optional<QString> open(const Open &) override { return std::nullopt; }
    std::optional<QString> save(const Save &) override { return std::nullopt; }
};

#include "app/start/dialogpanels.h"

#include "app/start/filecolumns.h"

#include <QFileDialog>
#include <QFileInfo>

namespace {

// Qt's dialog enters a folder on "Open" where it should choose it: this one
// takes a folder that matches the request's filters as the answer.
class FileOrFolderDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;
    QStringList folderSuffixes;

    void accept() override
    {
        const QStringList chosen = selectedFiles();
        if (chosen.size() == 1) {
            const QFileInfo info(chosen.front());
            if (info.isDir() && folderSuffixes.contains(info.suffix())) {
                QDialog::accept();
                return;
            }
        }
        QFileDialog::accept();
    }
};

// Qt's own dialog, which speaks the application's language (the desktop's may
// speak another), down to what its columns hold.
void speakJapanese(QFileDialog &dialog)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setProxyModel(new FileColumns(&dialog));
}

QString filterText(const QStringList &patterns)
{
    return patterns.isEmpty() ? QString() : patterns.join(QLatin1Char(' '));
}

} // namespace

std::optional<QString> DialogPanels::open(const Open &request)
{
    FileOrFolderDialog dialog(parent_, QString(), request.startFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    speakJapanese(dialog); // also: only Qt's own dialog lets a folder be the answer
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilter(filterText(request.nameFilters));
    if (request.allowFolders) {
        for (const QString &pattern : request.nameFilters)
            if (pattern.startsWith(QLatin1String("*.")))
                dialog.folderSuffixes << pattern.mid(2);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> DialogPanels::save(const Save &request)
{
    QFileDialog dialog(parent_);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    speakJapanese(dialog);
    dialog.selectFile(request.suggestedName);
    if (!request.nameFilters.isEmpty())
        dialog.setNameFilter(filterText(request.nameFilters));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

// The open and save panels as the user meets them: Qt's own file dialog, with
// Qt's Japanese texts, whatever language the desktop or the process speaks.

#include "app/start/dialogpanels.h"
#include "app/start/qttexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

#include <utime.h>

namespace {

// What a panel shows, read while it is open.
struct Seen {
    QStringList columns;
    QStringList rows; // each row's columns, joined by " | "
    QString fileNameLabel;
    QStringList buttons;
};

// Runs `open`, reads the dialog once it is the modal widget and lists
// `rows` entries (its folder is read on a thread of its own), and cancels it.
Seen seenIn(const std::function<std::optional<QString>()> &open, int rows = 0)
{
    Seen seen;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        const auto *tree = dialog ? dialog->findChild<QTreeView *>(QStringLiteral("treeView")) : nullptr;
        if (!tree || tree->model()->rowCount(tree->rootIndex()) < rows)
            return;
        look.stop();
        const QAbstractItemModel &model = *tree->model();
        for (int column = 0; column < tree->header()->count(); ++column)
            seen.columns << model.headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < model.rowCount(tree->rootIndex()); ++row) {
            QStringList cells;
            for (int column = 0; column < model.columnCount(tree->rootIndex()); ++column)
                cells << model.index(row, column, tree->rootIndex()).data().toString();
            seen.rows << cells.join(QStringLiteral(" | "));
        }
        seen.rows.sort(); // the model's order, not the view's
        if (const auto *label = dialog->findChild<QLabel *>(QStringLiteral("fileNameLabel")))
            seen.fileNameLabel = label->text();
        if (const auto *box = dialog->findChild<QDialogButtonBox *>())
            for (const QAbstractButton *button : box->buttons())
                seen.buttons << button->text();
        dialog->reject();
    });
    look.start();
    EXPECT_EQ(open(), std::nullopt);
    return seen;
}

} // namespace

TEST(DialogPanels, SpeakJapaneseInBothPanels)
{
    ASSERT_TRUE(QtTexts::useJapanese(*qApp)) << "Qt's Japanese translation (qt6-translations-l10n) is missing";
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("sub")));
    QFile file(folder.filePath(QStringLiteral("a.json")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("{}\n");
    file.close();
    const QDateTime modified(QDate(2026, 1, 5), QTime(9, 41));
    for (const QString &name : {QStringLiteral("a.json"), QStringLiteral("sub")}) {
        const utimbuf times{modified.toSecsSinceEpoch(), modified.toSecsSinceEpoch()};
        ASSERT_EQ(::utime(QFile::encodeName(folder.filePath(name)).constData(), &times), 0);
    }

    DialogPanels panels;
    FilePanels::Open request;
    request.startFolder = folder.path();
    const Seen opened = seenIn([&] { return panels.open(request); }, 2);
    const Seen saved = seenIn([&] { return panels.save({QStringLiteral("x.orbelext.zip"), {}}); });
    for (const Seen &seen : {opened, saved}) {
        EXPECT_EQ(seen.columns.join(", ").toStdString(), "名前, サイズ, タイプ, 更新日");
        EXPECT_EQ(seen.fileNameLabel.toStdString(), "ファイル名(&N):");
        EXPECT_TRUE(seen.buttons.contains("キャンセル")) << seen.buttons.join(", ").toStdString();
    }
    // What the columns hold is Japanese too, whatever the process's locale.
    EXPECT_EQ(opened.rows.join("\n").toStdString(), "a.json | 3 バイト | json ファイル | 2026/01/05 9:41\n"
                                                    "sub |  | フォルダー | 2026/01/05 9:41");
}

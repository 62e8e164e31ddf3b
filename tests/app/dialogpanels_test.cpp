// The open and save panels as the user meets them: Qt's own file dialog, with
// Qt's Japanese texts, whatever language the desktop or the process speaks.

#include "app/dialogpanels.h"
#include "app/qttexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <functional>

namespace {

// What a panel shows, read while it is open.
struct Seen {
    QStringList columns;
    QString fileNameLabel;
    QStringList buttons;
};

// Runs `open`, reads the dialog once it is the modal widget, and cancels it.
Seen seenIn(const std::function<std::optional<QString>()> &open)
{
    Seen seen;
    QTimer look;
    look.setInterval(0);
    QObject::connect(&look, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        look.stop();
        if (const auto *tree = dialog->findChild<QTreeView *>(QStringLiteral("treeView")))
            for (int column = 0; column < tree->header()->count(); ++column)
                seen.columns << tree->model()->headerData(column, Qt::Horizontal).toString();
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
    DialogPanels panels;
    const Seen opened = seenIn([&] { return panels.open({}); });
    const Seen saved = seenIn([&] { return panels.save({QStringLiteral("x.orbelext.zip"), {}}); });
    for (const Seen &seen : {opened, saved}) {
        EXPECT_EQ(seen.columns.join(", ").toStdString(), "名前, サイズ, タイプ, 更新日");
        EXPECT_EQ(seen.fileNameLabel.toStdString(), "ファイル名(&N):");
        EXPECT_TRUE(seen.buttons.contains("キャンセル")) << seen.buttons.join(", ").toStdString();
    }
}

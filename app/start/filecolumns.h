#pragma once
// What the columns of Qt's file dialog hold, in Japanese. Qt's translation
// names the columns, but their sizes and dates follow the desktop's locale,
// and a folder's type ("Folder") and a file's (the MIME type's comment) have
// no Japanese text in Qt 6.4 unless the process's locale is Japanese. This
// proxy over the dialog's file system model writes them the Japanese way.

#include <QIdentityProxyModel>

class FileColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    //! Size, type and date modified as shown; everything else as the file system model gives it.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
};

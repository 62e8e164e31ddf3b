#include "views/components/listbinding.h"

#include "model/splitlist.h"

QStringList ListBinding::split(const QString &text)
{
    QStringList list;
    for (const std::string &piece : splitList(text.toStdString()))
        list.push_back(QString::fromStdString(piece));
    return list;
}

QString ListBinding::join(const QStringList &list)
{
    std::vector<std::string> pieces;
    for (const QString &piece : list)
        pieces.push_back(piece.toStdString());
    return QString::fromStdString(joinList(pieces));
}

void ListBinding::setList(const QStringList &list)
{
    if (list == list_)
        return;
    list_ = list;
    emit listChanged();
    // The typed text already stands for this list: leave it as typed.
    if (split(text_) != list_)
        show(join(list_));
}

void ListBinding::edit(const QString &text)
{
    text_ = text; // as typed: no textChanged, the field already shows it
    const QStringList typed = split(text);
    if (typed != list_) {
        list_ = typed;
        emit listChanged();
        emit listEdited(typed);
    }
}

void ListBinding::leave() { show(join(list_)); }

void ListBinding::show(const QString &text)
{
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}

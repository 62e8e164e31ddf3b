/*
 * Converts lists between std::string and QString, and keeps a list field's text and its list in
 * step: edits update the list from the text, outside changes and leaving the field update the text
 * from the list.
 */
#include "views/components/listbinding.h"

#include "model/splitlist.h"

QStringList qtList(const std::vector<std::string> &list)
{
    QStringList out;
    out.reserve(qsizetype(list.size()));
    for (const std::string &text : list)
        out.push_back(QString::fromStdString(text));
    return out;
}

std::vector<std::string> stdList(const QStringList &list)
{
    std::vector<std::string> out;
    out.reserve(std::size_t(list.size()));
    // QString::toStdString converts to UTF-8, the inverse of QString::fromStdString in qtList.
    for (const QString &text : list)
        out.push_back(text.toStdString());
    return out;
}

QStringList ListBinding::split(const QString &text) { return qtList(splitList(text.toStdString())); }

QString ListBinding::join(const QStringList &list) { return QString::fromStdString(joinList(stdList(list))); }

void ListBinding::setList(const QStringList &list)
{
    // An equal list changes nothing, so neither listChanged nor the text's reformatting happens.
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
    // Typing that splits to the same list, such as a trailing separator, emits nothing.
    if (typed != list_) {
        list_ = typed;
        emit listChanged();
        emit listEdited(typed);
    }
}

void ListBinding::leave() { show(join(list_)); }

void ListBinding::show(const QString &text)
{
    // Emitting only on a real change keeps the field from being rewritten with the text it already
    // holds.
    if (text == text_)
        return;
    text_ = text;
    emit textChanged();
}

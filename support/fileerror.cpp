/*
 * Builds the Japanese messages for failed file operations. text() joins the file's name, the verb
 * phrase that verb() picks for the action, the path as given, and the reason from reason().
 * reason() maps our own negative codes and a set of system errno values to fixed texts, and gives
 * any other number a general text that carries it.
 */
#include "support/fileerror.h"

#include <cerrno>

namespace FileError {
namespace {

const char *verb(Action action)
{
    switch (action) {
    case Action::read:
        return " を読めません";
    case Action::write:
        return " を書けません";
    case Action::create:
        return " を作れません";
    case Action::copy:
        return " をコピーできません";
    }
    // Reached only for an Action value outside the four listed cases, since each of those returns.
    return " を扱えません";
}

} // namespace

std::string reason(Action action, int error)
{
    switch (error) {
    case notRegularFile:
        return "普通のファイルではありません";
    case isLink:
        return "リンクです";
    case tooLarge:
        return "大きすぎます";
    case badFormat:
        return "形式が違うか、壊れています";
    case EACCES:
    case EPERM:
        // Only a read is worded as reading not allowed; write, create and copy are all worded as
        // writing not allowed.
        return action == Action::read ? "読むことが許されていません" : "書き込みが許されていません";
    case EROFS:
        return "読み出し専用の場所です";
    case ENOSPC:
        return "ディスクがいっぱいです";
    case EDQUOT:
        return "使える容量を超えました";
    case EISDIR:
        return "フォルダーです";
    case ENOENT:
        return "見つかりません";
    case ENOTDIR:
        return "途中にフォルダーでないものがあります";
    case ELOOP:
        return "リンクが多すぎるか、たどれません";
    case ENAMETOOLONG:
        return "名前が長すぎます";
    case EFBIG:
        return "ファイルが大きすぎます";
    case EIO:
        return "読み書きに失敗しました (入出力エラー)";
    case EMFILE:
    case ENFILE:
        return "開いているファイルが多すぎます";
    case ENOMEM:
        return "メモリが足りません";
    case EBUSY:
    case ETXTBSY:
        return "使用中です";
    case EEXIST:
        return "同じ名前のものがあります";
    case EXDEV:
        return "別のファイルシステムへは移せません";
    case EINVAL:
        return "この名前では扱えません";
    default:
        // An unlisted number such as 123 gives the general text ending in "(エラー番号 123)".
        return "思いがけないエラーです (エラー番号 " + std::to_string(error) + ")";
    }
}

std::string text(Action action, const std::filesystem::path &path, int error)
{
    return path.filename().string() + verb(action) + " (" + path.string() + "): " + reason(action, error);
}

} // namespace FileError

#pragma once
// Private temporary folders: made afresh (never an existing one) with mode
// 0700 under the system's temporary folder, named with a prefix and a new
// UUID, and removed with everything inside when their owner goes, after
// success as after failure.

#include <QString>

class TempFolder {
public:
    //! Makes the folder; path() is empty when that failed.
    explicit TempFolder(const QString &prefix);
    //! Takes over a folder made earlier by a TempFolder (see release()).
    static TempFolder adopt(const QString &path);
    ~TempFolder();
    TempFolder(TempFolder &&other) noexcept;
    TempFolder &operator=(TempFolder &&) = delete;
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    QString path() const { return path_; }
    //! Why the folder could not be made, as the user reads it; empty when it was.
    QString failure() const { return failure_; }
    //! Hands the folder on: it is no longer removed by this object.
    QString release();

private:
    TempFolder() = default;
    QString path_;
    QString failure_;
};

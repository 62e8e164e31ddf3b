// One writer per data folder: the lock is the folder's, for whoever opens it.

#include "store/writerlock.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(WriterLock, OneHolderAtATimeUntilItGoes)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.path().toStdString();
    auto first = std::make_unique<WriterLock>(path);
    EXPECT_EQ(first->state(), WriterLock::State::held);
    // Another open of the folder is another writer, in this process or another.
    EXPECT_EQ(WriterLock(path).state(), WriterLock::State::taken);
    EXPECT_EQ(WriterLock(path + "/").state(), WriterLock::State::taken);
    first.reset();
    EXPECT_EQ(WriterLock(path).state(), WriterLock::State::held);
    EXPECT_EQ(WriterLock(path + "/missing").state(), WriterLock::State::unavailable);
}

} // namespace

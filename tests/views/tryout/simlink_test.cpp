#include "views/tryout/simlink.h"

#include "store/recordingopener.h"
#include "store/waitfor.h"

#include <QFile>
#include <QTemporaryDir>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

TEST(SimLinkUrl, CarriesTheProgramAndTheDevice)
{
    // Bytes 0x01 0x02 encode to "AQI".
    EXPECT_EQ(SimLink::url({0x01, 0x02}, "ring").toString(), "qmsim://load?d=AQI&device=ring");
    // "+" and "/" of Base64 become "-" and "_", and there is no padding.
    EXPECT_EQ(SimLink::url({0xfb, 0xff}, "shoe").toString(), "qmsim://load?d=-_8&device=shoe");
}

TEST(SimLinkUrl, NoDeviceIdCanAddOrChangeAParameter)
{
    // A device id holding &, d= and # must be percent-encoded, so the query still has a single d
    // and no fragment appears.
    const QUrl url = SimLink::url({0x01}, "ring&d=AAAA#x");
    ASSERT_TRUE(url.isValid());
    const QUrlQuery query(url);
    EXPECT_EQ(query.allQueryItemValues("d"), QStringList{"AQ"});
    EXPECT_EQ(query.queryItemValue("device", QUrl::FullyDecoded), "ring&d=AAAA#x");
    EXPECT_TRUE(url.fragment().isEmpty());
}

TEST(SimLinkOpen, HandsTheUrlToTheOpener)
{
    RecordingOpener opener;
    EXPECT_TRUE(SimLink::open(opener, {0x01, 0x02}, "ring"));
    EXPECT_EQ(opener.urls, QStringList{"qmsim://load?d=AQI&device=ring"});
}

TEST(SchemeHandlerCheckTest, AnswersLaterWithoutKeepingTheCallerWaiting)
{
    // The command answers once the test lets it (a file appears; at the
    // latest after a minute): a start that waited for it would come back answered.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString go = dir.filePath("go");
    // sh -c passes the file path as $0. The loop polls for it up to 6000 times every 0.01 s, about
    // a minute, then prints a non-empty line.
    SchemeHandlerCheck check(
        "sh", {"-c", R"(for i in $(seq 6000); do [ -e "$0" ] && break; sleep 0.01; done; echo qmsim.desktop)", go});
    check.start();
    // start() returns before the command can answer, because the file does not exist yet.
    EXPECT_FALSE(check.finished());
    ASSERT_TRUE(QFile(go).open(QIODevice::WriteOnly));
    ASSERT_TRUE(waitFor([&] { return check.finished(); }, 60000));
    EXPECT_TRUE(check.available());
}

TEST(SchemeHandlerCheckTest, AnEmptyAnswerOrAMissingCommandMeansNoHandler)
{
    // echo prints only a newline, which counts as no handler.
    SchemeHandlerCheck blank("sh", {"-c", "echo"});
    blank.start();
    ASSERT_TRUE(waitFor([&] { return blank.finished(); }));
    EXPECT_FALSE(blank.available());

    // A command that cannot start must still finish and emit answered with false.
    SchemeHandlerCheck missing("/nonexistent/xdg-mime", {});
    bool answered = false;
    QObject::connect(&missing, &SchemeHandlerCheck::answered, [&](bool available) { answered = !available; });
    missing.start();
    ASSERT_TRUE(waitFor([&] { return missing.finished(); }));
    EXPECT_TRUE(answered);
}

} // namespace

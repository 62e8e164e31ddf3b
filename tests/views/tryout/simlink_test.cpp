#include "views/tryout/simlink.h"

#include "store/recordingopener.h"
#include "store/waitfor.h"

#include <QElapsedTimer>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

TEST(SimLinkUrl, CarriesTheProgramAndTheDevice)
{
    EXPECT_EQ(SimLink::url({0x01, 0x02}, "ring").toString(), "qmsim://load?d=AQI&device=ring");
    // "+" and "/" of Base64 become "-" and "_", and there is no padding.
    EXPECT_EQ(SimLink::url({0xfb, 0xff}, "shoe").toString(), "qmsim://load?d=-_8&device=shoe");
}

TEST(SimLinkUrl, NoDeviceIdCanAddOrChangeAParameter)
{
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
    SchemeHandlerCheck check("sh", {"-c", "sleep 0.5; echo qmsim.desktop"});
    QElapsedTimer clock;
    clock.start();
    check.start();
    EXPECT_LT(clock.elapsed(), 300);
    EXPECT_FALSE(check.finished());
    ASSERT_TRUE(waitFor([&] { return check.finished(); }));
    EXPECT_TRUE(check.available());
}

TEST(SchemeHandlerCheckTest, AnEmptyAnswerOrAMissingCommandMeansNoHandler)
{
    SchemeHandlerCheck blank("sh", {"-c", "echo"});
    blank.start();
    ASSERT_TRUE(waitFor([&] { return blank.finished(); }));
    EXPECT_FALSE(blank.available());

    SchemeHandlerCheck missing("/nonexistent/xdg-mime", {});
    bool answered = false;
    QObject::connect(&missing, &SchemeHandlerCheck::answered, [&](bool available) { answered = !available; });
    missing.start();
    ASSERT_TRUE(waitFor([&] { return missing.finished(); }));
    EXPECT_TRUE(answered);
}

} // namespace

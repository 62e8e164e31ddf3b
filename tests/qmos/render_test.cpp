// Rendering: the ring's LED frame, the vibration amplitude and e-paper cells.

#include <gtest/gtest.h>

#include <array>

#include "fakehost.h"
#include "qmos/osstate.h"

namespace {

using Rgb = std::array<uint8_t, 3>;

// A ring-device fixture with a 36-LED frame of three bytes per LED. light() always uses slot 0
// with a 10000 ms duration, so a later call replaces the earlier light. led() renders the whole
// frame at time t before reading one LED, so no result depends on an earlier render.
struct LightFrame : testing::Test {
    qmos_t s{};
    uint8_t frame[36 * 3];
    void SetUp() override { qmos_init(&s, QM_DEV_RING, nullptr, 0); }
    void light(uint8_t color, uint8_t pattern, bool safety = false)
    {
        qm_light_set(qm_state(&s), 0, color, pattern, 10000, safety);
    }
    Rgb led(int i, uint32_t t)
    {
        qmos_light_frame(&s, t, frame, 36);
        return {frame[i * 3], frame[i * 3 + 1], frame[i * 3 + 2]};
    }
};

TEST_F(LightFrame, IsBlackWithoutALight)
{
    // The frame is prefilled with 7 so that a zero can only come from the renderer writing it.
    for (uint8_t &b : frame)
        b = 7;
    qmos_light_frame(&s, 0, frame, 36);
    for (uint8_t b : frame)
        EXPECT_EQ(b, 0);
    qmos_light_frame(&s, 0, frame, 0); // nothing written
    // A null buffer with a nonzero count must not crash.
    qmos_light_frame(&s, 0, nullptr, 36);
}

TEST_F(LightFrame, SolidIsDimmedFromBudgetLevelOne)
{
    light(0, 0);
    // LED 17 is picked at random: a solid light gives every LED the same colour.
    EXPECT_EQ(led(17, 0), (Rgb{255, 244, 229}));
    qm_state(&s)->budget.level = 1;
    // Level 1 scales each channel by 128 / 255 and truncates: 244 * 128 / 255 = 122.47 gives 122,
    // and 229 gives 114.
    EXPECT_EQ(led(17, 0), (Rgb{128, 122, 114}));
}

TEST_F(LightFrame, BlinkBreatheAndTheSafetyLight)
{
    light(3, 1);
    // The pair 499 and 500 pins the blink's switch from on to off at 500 ms.
    EXPECT_EQ(led(0, 499), (Rgb{255, 59, 48}));
    EXPECT_EQ(led(0, 500), (Rgb{0, 0, 0}));
    light(0, 2);
    // The breathe is half risen at 500 ms, at a scale of 127 / 255, and full at 1000 ms.
    EXPECT_EQ(led(0, 500)[0], 255 * 127 / 255);
    EXPECT_EQ(led(0, 1000)[0], 255);
    qm_state(&s)->budget.level = 2; // breathe is drawn solid
    // At level 2 the breathe is drawn solid, with the same 128 / 255 dimming as level 1.
    EXPECT_EQ(led(0, 0)[0], 128);
    light(3, 1, true); // a safety light keeps brightness and pattern
    qm_state(&s)->budget.level = 3;
    // At level 3 a safety light is still at full brightness and still blinks, dark at 600 ms.
    EXPECT_EQ(led(0, 0), (Rgb{255, 59, 48}));
    EXPECT_EQ(led(0, 600), (Rgb{0, 0, 0}));
}

TEST_F(LightFrame, SpinRunsRoundTheRing)
{
    // The spot starts on LED 0 at full brightness. Both neighbours are at 204 / 255, with LED 35
    // as the neighbour across the wrap, and LED 5 is dark.
    light(0, 3);
    EXPECT_EQ(led(0, 0)[0], 255);
    EXPECT_EQ(led(1, 0)[0], 255 * 204 / 255);
    EXPECT_EQ(led(35, 0)[0], 255 * 204 / 255);
    EXPECT_EQ(led(5, 0)[0], 0);
    EXPECT_EQ(led(18, 600)[0], 255); // half a turn later
}

TEST_F(LightFrame, RainbowTurnsOncePerThreeSeconds)
{
    light(7, 0);
    // The hue spreads once round the 36 LEDs, so LED 6, a sixth of the way round, is yellow; at
    // 1500 ms, half the period, LED 0 has turned to cyan.
    EXPECT_EQ(led(0, 0), (Rgb{255, 0, 0}));
    EXPECT_EQ(led(6, 0), (Rgb{255, 255, 0}));
    EXPECT_EQ(led(0, 1500), (Rgb{0, 255, 255}));
}

TEST_F(LightFrame, LargeTimesAndLongStripsStayExact)
{
    light(7, 3);
    // Pins the start at 0 so that the elapsed time equals t itself.
    qm_state(&s)->light_start = 0;
    // t near 2^31: the results repeat with the periods (1200 ms spin, 3000 ms rainbow).
    const uint32_t t = 2147478000u; // 6000 * 357913, a whole number of both periods
    ASSERT_EQ(t % 1200, 0u);
    ASSERT_EQ(t % 3000, 0u);
    EXPECT_EQ(led(0, t), led(0, 0));
    EXPECT_EQ(led(1, t), led(1, 0));

    // A strip long enough that n * 256 * (t mod 1200) and i * 1536 outgrow 32 bits: half a
    // turn on, the spot stands on the middle LED, whose hue is 1536 / 2 + 600 * 1536 / 3000.
    const int32_t n = 3000000;
    // Three million LEDs of three bytes each: a 9 MB buffer.
    std::vector<uint8_t> strip(static_cast<size_t>(n) * 3);
    qmos_light_frame(&s, 600, strip.data(), n);
    const size_t middle = static_cast<size_t>(n / 2) * 3;
    // The hue comes to 768 + 307.2 = 1075.2 of 1536, drawn at full spot brightness.
    EXPECT_EQ((Rgb{strip[middle], strip[middle + 1], strip[middle + 2]}), (Rgb{51, 0, 255}));
    // The next LED is the spot's neighbour at 204 / 255: 51 * 204 / 255 = 40.8 truncates to 40,
    // and 255 gives 204.
    EXPECT_EQ((Rgb{strip[middle + 3], strip[middle + 4], strip[middle + 5]}), (Rgb{40, 0, 204}));
    // LED 0 lies half the strip away from the spot, so it is dark.
    EXPECT_EQ((Rgb{strip[0], strip[1], strip[2]}), (Rgb{0, 0, 0}));
}

TEST(VibLevel, FollowsThePatternAndItsPauses)
{
    qmos_t s{};
    qmos_init(&s, QM_DEV_BELT, nullptr, 0);
    EXPECT_EQ(qmos_vib_level(&s, 0), 0);
    // Pattern 0 twice from 1000 ms: 80 ms on, a 300 ms pause, then the second pulse from 1380 ms.
    qm_vib_start(qm_state(&s), 1000, 0, 2, false);
    EXPECT_EQ(qmos_vib_level(&s, 999), 0);
    EXPECT_EQ(qmos_vib_level(&s, 1000), 255);
    EXPECT_EQ(qmos_vib_level(&s, 1080), 0);  // the pause
    EXPECT_EQ(qmos_vib_level(&s, 1379), 0);
    EXPECT_EQ(qmos_vib_level(&s, 1380), 255); // second repetition
    EXPECT_EQ(qmos_vib_level(&s, 1760), 0);   // finished
    struct Sample {
        uint8_t pattern;
        uint32_t tt;
        uint8_t level;
    };
    // Each row holds a pattern, the ms since its start and the expected amplitude. Some patterns
    // do not start at full strength: pattern 4 starts at 200, and pattern 6 rises from 60 at 0 ms
    // to 254 at 599 ms.
    const Sample samples[] = {{2, 79, 255}, {2, 80, 0}, {2, 200, 255}, {3, 280, 0}, {3, 400, 255},
                              {4, 0, 200},  {4, 60, 0}, {4, 160, 255}, {4, 280, 0}, {5, 80, 0},
                              {5, 480, 255}, {5, 780, 0}, {5, 860, 255}, {5, 1620, 255}, {5, 1700, 0},
                              {6, 0, 60},   {6, 599, 254}, {7, 39, 110}, {1, 399, 255}};
    for (const Sample &x : samples) {
        qm_vib_start(qm_state(&s), 0, x.pattern, 1, false);
        EXPECT_EQ(qmos_vib_level(&s, x.tt), x.level) << int(x.pattern) << " at " << x.tt;
    }
}

TEST(EpaperCells, FillTheDeviceGrid)
{
    uint8_t c = 0, r = 0;
    // The shoe's 18 x 3 grid gives 54 cells, the same count as profile 0's segments.
    qmos_epaper_grid(QM_DEV_SHOE, &c, &r);
    EXPECT_EQ(c, 18);
    EXPECT_EQ(r, 3);
    // An unknown device gets a single column, and the row pointer may be null.
    qmos_epaper_grid(9, &c, nullptr);
    EXPECT_EQ(c, 1);
    uint8_t cells[54];
    // A buffer one cell short, or a null buffer, gives 0 and fills nothing; a full grid gives its
    // cell count.
    EXPECT_EQ(qmos_epaper_cells(QM_DEV_SHOE, 8, cells, 53), 0);
    EXPECT_EQ(qmos_epaper_cells(QM_DEV_SHOE, 8, nullptr, 54), 0);
    ASSERT_EQ(qmos_epaper_cells(QM_DEV_SHOE, 8, cells, 54), 54);
    EXPECT_EQ(cells[0], 0);
    EXPECT_EQ(cells[1], 4);
    EXPECT_EQ(cells[18], 4);
    EXPECT_EQ(cells[19], 0);
    EXPECT_EQ(cells[37], 4);
    ASSERT_EQ(qmos_epaper_cells(QM_DEV_SHOE, 5, cells, 54), 54);
    EXPECT_EQ(cells[0], 0);
    EXPECT_EQ(cells[17], 4);
    EXPECT_EQ(cells[8], 1);
    ASSERT_EQ(qmos_epaper_cells(QM_DEV_SHOE, 7, cells, 54), 54);
    EXPECT_EQ(cells[18 + 2], 4); // (2 + 1) % 3
    ASSERT_EQ(qmos_epaper_cells(QM_DEV_BELT, 5, cells, 6), 6);
    EXPECT_EQ((std::vector<uint8_t>(cells, cells + 6)), (std::vector<uint8_t>{0, 0, 1, 2, 3, 4}));
    ASSERT_EQ(qmos_epaper_cells(QM_DEV_BELT, 7, cells, 6), 6);
    EXPECT_EQ((std::vector<uint8_t>(cells, cells + 6)), (std::vector<uint8_t>{4, 0, 0, 4, 0, 0}));
    // The ring has one cell: faces 0 to 4 show their own number, and faces 5 to 9 follow this
    // table.
    const uint8_t ring[] = {0, 1, 2, 3, 4, 0, 0, 4, 0, 0};
    for (uint8_t face = 0; face < 10; ++face) {
        ASSERT_EQ(qmos_epaper_cells(QM_DEV_RING, face, cells, 1), 1);
        EXPECT_EQ(cells[0], ring[face]);
    }
    // A face far out of range still fills all six belt cells, with the first cell at 0.
    ASSERT_EQ(qmos_epaper_cells(QM_DEV_BELT, 200, cells, 6), 6);
    EXPECT_EQ(cells[0], 0);
}

} // namespace

// The arrow keys' moves within a group of cells (swatches, the symbol grid).

#include "views/components/focusgrid.h"

#include <gtest/gtest.h>

// from is the focused cell, count the cells, columns per row, key the Qt key pressed, and to the
// expected cell, -1 meaning no move.
struct FocusMove {
    const char *name;
    int from, count, columns, key, to;
};

// The trailing underscore keeps this fixture's name apart from FocusMoves, whose step is tested.
class FocusMoves_ : public testing::TestWithParam<FocusMove> {};

TEST_P(FocusMoves_, GoesToTheRightCell)
{
    const FocusMove &c = GetParam();
    // Traces: from 40 among 7 cells is held at the last cell, 6, then Left gives 5; with 0 columns
    // one column is assumed, so Down from 2 gives 3; Down from 8 in 20 cells would reach 20, past
    // the end, so it stays at 8.
    EXPECT_EQ(FocusMoves::step(c.from, c.count, c.columns, c.key), c.to);
}

// 36 symbols in rows of 12 (three rows); 7 swatches in one row.
INSTANTIATE_TEST_SUITE_P(Grid, FocusMoves_, testing::Values(
    FocusMove{"RightStepsOn", 0, 36, 12, Qt::Key_Right, 1},
    FocusMove{"RightAtRowEndWrapsToNextRow", 11, 36, 12, Qt::Key_Right, 12},
    FocusMove{"LeftAtRowStartWrapsBack", 12, 36, 12, Qt::Key_Left, 11},
    FocusMove{"DownGoesARow", 5, 36, 12, Qt::Key_Down, 17},
    FocusMove{"UpGoesARow", 29, 36, 12, Qt::Key_Up, 17},
    FocusMove{"UpOnTopRowStays", 5, 36, 12, Qt::Key_Up, 5},
    FocusMove{"DownOnLastRowStays", 30, 36, 12, Qt::Key_Down, 30},
    FocusMove{"DownIntoAShortLastRowStays", 8, 20, 12, Qt::Key_Down, 8},
    FocusMove{"LeftOnFirstStays", 0, 7, 7, Qt::Key_Left, 0},
    FocusMove{"RightOnLastStays", 6, 7, 7, Qt::Key_Right, 6},
    FocusMove{"HomeGoesFirst", 20, 36, 12, Qt::Key_Home, 0},
    FocusMove{"EndGoesLast", 3, 36, 12, Qt::Key_End, 35},
    FocusMove{"OtherKeysAreNoMove", 3, 36, 12, Qt::Key_A, -1},
    FocusMove{"NoCellsNoMove", 0, 0, 12, Qt::Key_Right, -1},
    FocusMove{"AFromBeyondTheCellsIsKeptInside", 40, 7, 7, Qt::Key_Left, 5},
    FocusMove{"NoColumnsCountsAsOne", 2, 7, 0, Qt::Key_Down, 3}),
    [](const testing::TestParamInfo<FocusMove> &row) { return row.param.name; });

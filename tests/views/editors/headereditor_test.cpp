#include "views/editors/headereditormodel.h"

#include "editorfixture.h"

#include <gtest/gtest.h>

namespace {

using HeaderEditor = EditorTest;

// Tab enters the swatches and the symbol grid at the chosen cell; a colour or
// symbol the editor does not offer leaves the first cell as the way in.
TEST_F(HeaderEditor, TabEntersTheGridsAtTheChosenCellOrTheFirst)
{
    Draft draft(Target::ring);
    HeaderEditorModel header;
    header.setDraftId(add(draft).toString());

    header.setColor(QStringLiteral("blue"));
    header.setSymbol(header.symbols().at(5));
    EXPECT_EQ(header.colorStop(), 4);
    EXPECT_EQ(header.symbolStop(), 5);

    header.setColor(QStringLiteral("chartreuse"));
    header.setSymbol(QStringLiteral("no.such.symbol"));
    EXPECT_EQ(header.colorStop(), 0);
    EXPECT_EQ(header.symbolStop(), 0);
}

} // namespace

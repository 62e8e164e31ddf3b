// The editor area's rules that were once numbers in its views: which editor
// a target's drafts get, and the widths the header editor is laid out by.

#include "views/components/storeaccess.h"
#include "views/editors/editorlayout.h"

#include "store/storefixture.h"

#include <gtest/gtest.h>

class EditorChoice : public StoreTest {};

TEST_F(EditorChoice, EachTargetGetsTheEditorOfItsKind)
{
    Composer &composer = start();
    StoreAccess access(composer);
    using E = StoreAccess::Editor;
    const E expected[Target::count] = {E::Rules,  E::Rules,     E::Rules,     E::Rules,
                                       E::Plugin, E::Extension, E::Extension, E::Extension};
    for (Target target : Target::all()) {
        composer.setTarget(target);
        EXPECT_EQ(access.editor(), expected[target.index()]) << target.raw();
    }
}

TEST(EditorLayout, TheSymbolGridKeepsFullRowsBesideThePreview)
{
    // Twelve columns need 474 beside the preview's 180 and the spacing of 20.
    EXPECT_EQ(EditorLayout::gridWidth(12), 474);
    const struct {
        double headerWidth;
        int columns;
    } cases[] = {{674, 12}, {673.5, 9}, {EditorLayout::narrowestHeaderWidth(), 9}, {2000, 12}, {0, 9}};
    for (const auto &c : cases)
        EXPECT_EQ(EditorLayout::symbolColumns(c.headerWidth), c.columns) << c.headerWidth;
    // The narrowest header holds the preview and nine whole columns.
    EXPECT_EQ(EditorLayout::narrowestHeaderWidth(),
              EditorLayout::previewWidth() + EditorLayout::headerSpacing() + EditorLayout::gridWidth(9));
}

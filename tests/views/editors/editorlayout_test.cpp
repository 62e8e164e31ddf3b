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

TEST(EditorLayout, TheNarrowestHeaderHoldsThePreviewAndTheWholeSymbolGrid)
{
    EXPECT_EQ(EditorLayout::gridWidth(12), 12 * 34 + 11 * 6);
    EXPECT_EQ(EditorLayout::narrowestHeaderWidth(), 180 + 20 + 474);
}

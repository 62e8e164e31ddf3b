/*
 * Twelve symbol columns when the width beside the preview holds 474; otherwise nine.
 */
#include "views/editors/editorlayout.h"

int EditorLayout::symbolColumns(double headerWidth)
{
    return headerWidth - previewWidth() - headerSpacing() >= symbolGridWidth(12) ? 12 : 9;
}

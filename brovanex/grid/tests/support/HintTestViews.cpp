/*
 * Lets the framework create the hint test document and view by runtime class.
 */
#include "HintTestViews.h"

IMPLEMENT_DYNCREATE(CHintTestDoc, CDocument)
IMPLEMENT_DYNCREATE(CHintTestView, CGXGridView)

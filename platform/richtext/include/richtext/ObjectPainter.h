// Drawing the content of embedded fields, and table rows' cell edges, on a device context: a bitmap image as its
// picture, stretched to the rectangle; a PNG or JPEG image, which the edit window cannot
// decode, and an object as a framed box with their label.
#pragma once
#include "richtext/RichDocument.h"

#include <vector>
#include <windows.h>

namespace richtext {

void DrawRichObject(HDC dc, const CRichObject& object, const RECT& rect);
// A table row's cell edges on a line (CTXLine::cellEdges) from top to bottom: solid black,
// or light grey for grid lines. ruleWidth 0 draws the screen's rules of one pixel; a page
// gives the rules' width in its units, and they are drawn with a pen, which shows at least
// a pixel however small the page is shown (a rule filled one unit wide vanished from a
// preview).
void DrawCellEdges(HDC dc, const std::vector<int>& edges, int dx, int top, int bottom, bool grid,
                   int ruleWidth = 0);
// The label a box shows: an object's name (or class), or the picture's format.
std::string ObjectLabel(const CRichObject& object);

} // namespace richtext

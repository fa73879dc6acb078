#pragma once

class QTextLayout;

// Breaks the layout's text into lines of `width`, one under the other from the top, between
// words where it can and inside a word too long for a line.
void BreakIntoLines(QTextLayout& layout, double width);

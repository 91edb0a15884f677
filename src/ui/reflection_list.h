// The reflection list: a window over the simulation screen that pages through the current
// reflections, twenty rows a page, with their indices, Bragg angle, spacing, |F| and
// intensity.
#pragma once

#include <string>

namespace lambro {

// The structure's name in the window's title: at most 10 characters after the first "\" of
// the cell file name, cut before their first "." ("" when none of them is a ".").
std::string ReflectionListCellName(const std::string& cellFileName);

// Number of pages for a number of reflections: 20 rows a page, at least one page.
int ReflectionListPages(int reflectionCount);

// The window (working-area coordinates): "-" and "+" page back and forth (wrapping round
// with a beep), the right button closes it and puts back what it covered.
void ShowReflectionList();

} // namespace lambro

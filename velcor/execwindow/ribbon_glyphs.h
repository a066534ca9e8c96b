#pragma once
// The pictures of the execution window's speed buttons and of the floating
// tool bar: small drawings of what each button stands for, so that the
// 39 x 37 buttons never have to show a clipped caption.

#include <QIcon>
#include <QString>

class QToolButton;

namespace velcor::execwindow {

// The picture of the button of that object name, or of that picture name
// (the report window's "TABREP", "GRAFBAR", "EXPOSURETIME", "LOADCURVE",
// "HEATSOURCE", "PRINT", "COPYTOCLIP"); a null icon for a button that has none (the
// zoom button has its own pictures).
QIcon RibbonGlyph(const QString& buttonName);

// Gives the button its picture, at the ribbon's button size; the caption stays
// the button's text and hint.
void ApplyRibbonGlyph(QToolButton& button);

}  // namespace velcor::execwindow

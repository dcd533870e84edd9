#pragma once

// The notice of a failed handler, as a form's window shows it and assistive technology is told it.

class QLabel;
class QWidget;

// A hidden line of dark red text in the window.
QLabel *CreateNotice(QWidget *window);

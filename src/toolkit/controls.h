#pragma once

#include "notifyevent.h"
#include "object.h"
#include "types.h"

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// A control shows one widget inside its owner's window and frees it with itself.
class TControl : public TComponent {
public:
    ~TControl() override;

    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void SetBounds(int left, int top, int width, int height);

    int ClientWidth() const;
    int ClientHeight() const;
    // (0, 0, ClientWidth, ClientHeight).
    TRect ClientRect() const;

    QWidget *Widget() const { return widget_; }

protected:
    TControl(TComponent *owner, QWidget *widget);

    // The window a new control of this owner goes into.
    static QWidget *ParentWidget(TComponent *owner);

private:
    QWidget *widget_;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent *owner);

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    // Presses the button, as a click does.
    void Click();

    TNotifyEvent OnClick;

private:
    QPushButton *button_;
};

class TEdit : public TControl {
public:
    explicit TEdit(TComponent *owner);

    // The field's current text, UTF-8.
    std::string Text() const;
    void SetText(const std::string &text);

private:
    QLineEdit *edit_;
};

struct TFont {
    std::string Name;
    int Height = 0; // character height in pixels
    bool Bold = false;
};

class TLabel : public TControl {
public:
    explicit TLabel(TComponent *owner);

    std::string Caption() const;
    void SetCaption(const std::string &caption);
    void SetFont(const TFont &font);
    // A label that sizes itself follows its text and font.
    void SetAutoSize(bool autoSize);
    // The control the label names: assistive technology reads the caption as that control's name.
    void SetFocusControl(TControl *control);

private:
    void FitText();

    QLabel *label_;
    bool autoSize_ = true;
};

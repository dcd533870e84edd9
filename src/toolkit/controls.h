#pragma once

#include "notifyevent.h"
#include "object.h"
#include "types.h"

#include <memory>
#include <string>

// The window system's own object behind a control; each backend defines it.
struct NativeControl;

// A control shows one native control inside its owner's window and frees it with itself.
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

    // For the backend and its own tests.
    NativeControl *Native() const { return native_.get(); }

protected:
    // The control takes native over and frees it with itself.
    TControl(TComponent *owner, NativeControl *native);

    // The native window a new control of this owner goes into; nullptr for none.
    static NativeControl *ParentNative(TComponent *owner);

private:
    std::unique_ptr<NativeControl> native_;
};

class TButton : public TControl {
public:
    explicit TButton(TComponent *owner);

    std::string Caption() const;
    void SetCaption(const std::string &caption);

    // Presses the button, as a click does.
    void Click();

    TNotifyEvent OnClick;
};

class TEdit : public TControl {
public:
    explicit TEdit(TComponent *owner);

    // The field's current text, UTF-8.
    std::string Text() const;
    void SetText(const std::string &text);
};

enum class TFontPitch { Default, Fixed, Variable };
enum class TFontQuality { Default, Draft, Proof, NonAntialiased, Antialiased, ClearType };

// A font's character set, by the number Windows gives it; any number from 0 to 255 may be stored.
enum class TFontCharSet : std::uint8_t { Ansi = 0, Default = 1, EastEurope = 238 };

struct TFont {
    std::string Name;
    int Height = 0; // character height in pixels
    bool Bold = false;
    TFontPitch Pitch = TFontPitch::Default;
    TFontQuality Quality = TFontQuality::Default;
    TFontCharSet CharSet = TFontCharSet::Default;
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

    bool autoSize_ = true;
};

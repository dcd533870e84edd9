#include "toolkit/image.h"

#include "dom.h"
#include "picture.h"
#include "toolkit/canvas.h"

namespace {

// A <canvas> shown at its own size; magnified without smoothing where the page is zoomed.
// Transparent until the bitmap exists: the window shows through.
NativeControl *NewCanvas(NativeControl *parent)
{
    auto *image = new NativeControl(dom::Create("canvas", ParentElement(parent)));
    dom::SetStyle(image->element, "image-rendering", "pixelated");
    image->resized = [image] { FitCanvas(*image); };
    FitCanvas(*image);
    return image;
}

} // namespace

TImage::TImage(TComponent *owner) : TControl(owner, NewCanvas(ParentNative(owner))) {}

// A frame asked for goes with the image.
TImage::~TImage()
{
    Native()->bitmap = nullptr;
    ShowChangesNow(*Native());
}

// A canvas is nothing to a screen reader until it has a role: a picture, with a name.
void TImage::SetAccessibleName(const std::string &name)
{
    dom::SetAttribute(Native()->element, "role", "img");
    dom::SetAttribute(Native()->element, "aria-label", name.c_str());
}

void TImage::ShowCanvas()
{
    NativeControl *image = Native();
    image->bitmap = &canvas_->Native();
    canvas_->OnChange = [image](const TRect &changed) { ShowBitmapPart(*image, changed); };
    ShowBitmapPart(*image, ClientRect());
}

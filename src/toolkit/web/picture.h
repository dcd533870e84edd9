#pragma once

// An image control's <canvas>: the bitmap's pixels handed to it, unscaled from its top-left.

#include "native.h"
#include "toolkit/types.h"

// The canvas takes the control's size (which clears it) and shows the bitmap again, if there is one.
void FitCanvas(NativeControl &image);

// Hands this part of the bitmap to the canvas; what lies outside either is left out.
void ShowBitmapPart(NativeControl &image, const TRect &part);

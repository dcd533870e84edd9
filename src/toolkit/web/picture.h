#pragma once

// An image control's <canvas>: the bitmap's pixels handed to it, unscaled from its top-left.

#include "native.h"
#include "toolkit/types.h"

// The canvas takes the control's size (which clears it) and shows the bitmap again, if there is one.
void FitCanvas(NativeControl &image);

// Notes this part of the bitmap as changed: the canvas gets it with the next animation frame,
// together with whatever else changes until then. What lies outside either is left out.
void ShowBitmapPart(NativeControl &image, const TRect &part);

// Hands what has changed to the canvas now, and no longer waits for a frame.
void ShowChangesNow(NativeControl &image);

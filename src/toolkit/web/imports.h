#pragma once

// The page's JavaScript functions that the backend calls, each under the library file that defines
// it (given to the linker with --js-library, CMakeLists.txt): the one place they are declared.
// Those marked noexcept throw nothing into the program.

#include <cstdint>

namespace dom {
struct Size;
}

extern "C" {

// dom.js: the page's objects, by their numbers in its table; the page's title, console and the
// hooks its own script waits for.
void houses_dom_release(int object) noexcept;
int houses_dom_page_box() noexcept;
int houses_dom_create(const char *tag, int parent, int number) noexcept;
void houses_dom_set_style(int element, const char *property, const char *value) noexcept;
void houses_dom_place(int element, int left, int top, int width, int height) noexcept;
void houses_dom_set_property(int object, const char *name, const char *text) noexcept;
char *houses_dom_property(int object, const char *name) noexcept;
void houses_dom_set_attribute(int element, const char *name, const char *value) noexcept;
void houses_dom_remove_attribute(int element, const char *name) noexcept;
void houses_dom_call(int object, const char *method);
void houses_dom_remove(int element) noexcept;
void houses_dom_append_child(int parent, int child) noexcept;
bool houses_dom_are_last_children(int parent, const int *children, int count) noexcept;
void houses_dom_laid_out_size(int element, dom::Size *size) noexcept;
void houses_report_startup_failure(const char *line) noexcept;
void houses_tell_page(const char *hook) noexcept;
void houses_dom_set_title(const char *title) noexcept;
void houses_dom_console_error(const char *line) noexcept;

// events.js: listeners that call back housesDispatch, and Tab kept inside the window.
void houses_listen(int target, const char *type, int id) noexcept;
void houses_stop_listening(int id) noexcept;
void houses_cycle_tab(int window, int first, int last) noexcept;

// frames.js: the display's frames, which call back housesFrame, and the waits between them.
bool houses_ask_for_frame() noexcept;
void houses_wake_after(double milliseconds) noexcept;
bool houses_page_hidden() noexcept;

// picture.js: the canvas's drawing context and the picture handed to it.
int houses_canvas_context(int canvas) noexcept;
void houses_canvas_size(int canvas, int width, int height) noexcept;
void houses_put_picture(int context, const std::uint32_t *pixels, int width, int height, int left, int top) noexcept;
void houses_fill_picture(int context, std::uint32_t pixel, int left, int top, int width, int height) noexcept;
}

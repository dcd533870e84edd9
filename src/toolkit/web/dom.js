// The DOM calls of the controls (dom.h), each one call from the program to JavaScript: an element
// goes as the handle of its emscripten::val, a text as a pointer to its UTF-8, so that a call costs
// no embind conversions. Most of them come as the program starts, before its window is ready.
mergeInto(LibraryManager.library, {
    $housesPageBox: function () {
        var box = document.getElementById('houses');
        if (!box) {
            box = document.createElement('div');
            box.id = 'houses';
            box.style.setProperty('position', 'absolute');
            box.style.setProperty('left', '0');
            box.style.setProperty('top', '0');
            document.body.appendChild(box);
        }
        return box;
    },

    houses_dom_page_box__deps: ['$Emval', '$housesPageBox'],
    houses_dom_page_box: function () {
        return Emval.toHandle(housesPageBox());
    },

    // The element numbered `number`, inside `parent`, or hidden in the page's box where there is no
    // parent (0). An element of the page with its id and tag, written in before the program ran,
    // is taken over where it stands, with what a user has typed into it, and keeps its focus.
    houses_dom_create__deps: ['$Emval', '$housesPageBox'],
    houses_dom_create: function (tag, parent, number) {
        tag = UTF8ToString(tag);
        var id = 'houses-' + number;
        var element = document.getElementById(id);
        var written = element !== null && element.localName === tag;
        if (!written) {
            if (element !== null)
                element.remove();
            element = document.createElement(tag);
            element.id = id;
        }
        var style = element.style;
        style.setProperty('position', 'absolute');
        style.setProperty('margin', '0');
        style.setProperty('box-sizing', 'border-box');
        if (!parent)
            style.setProperty('visibility', 'hidden');
        if (!written)
            (parent ? Emval.toValue(parent) : housesPageBox()).appendChild(element);
        return Emval.toHandle(element);
    },

    houses_dom_set_style__deps: ['$Emval'],
    houses_dom_set_style: function (element, property, value) {
        Emval.toValue(element).style.setProperty(UTF8ToString(property), UTF8ToString(value));
    },

    houses_dom_place__deps: ['$Emval'],
    houses_dom_place: function (element, left, top, width, height) {
        var style = Emval.toValue(element).style;
        style.setProperty('left', left + 'px');
        style.setProperty('top', top + 'px');
        style.setProperty('width', width + 'px');
        style.setProperty('height', height + 'px');
    },

    houses_dom_set_property__deps: ['$Emval'],
    houses_dom_set_property: function (element, name, text) {
        Emval.toValue(element)[UTF8ToString(name)] = UTF8ToString(text);
    },

    houses_dom_set_attribute__deps: ['$Emval'],
    houses_dom_set_attribute: function (element, name, value) {
        Emval.toValue(element).setAttribute(UTF8ToString(name), UTF8ToString(value));
    },

    // The element's own size as the page lays its content out, in whole pixels, none cut off.
    houses_dom_fit_content__deps: ['$Emval'],
    houses_dom_fit_content: function (element, size) {
        element = Emval.toValue(element);
        element.style.setProperty('width', 'auto');
        element.style.setProperty('height', 'auto');
        var box = element.getBoundingClientRect();
        HEAP32[size >> 2] = Math.ceil(box.width);
        HEAP32[(size >> 2) + 1] = Math.ceil(box.height);
    },
});

// The page's objects that the program holds, and the DOM calls of the controls (dom.h), each one
// call from the program to JavaScript: an object goes as its number in housesObjects, a text as a
// pointer to its UTF-8. Most of them come as the program starts, before its window is ready.
mergeInto(LibraryManager.library, {
    // Number 0 is none; a released number is given out again.
    $housesObjects: ' [null]',
    $housesFreeNumbers: ' []',

    $housesHold__deps: ['$housesObjects', '$housesFreeNumbers'],
    $housesHold: function (object) {
        var number = housesFreeNumbers.pop() || housesObjects.length;
        housesObjects[number] = object;
        return number;
    },

    houses_dom_release__deps: ['$housesObjects', '$housesFreeNumbers'],
    houses_dom_release: function (number) {
        housesObjects[number] = null;
        housesFreeNumbers.push(number);
    },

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

    houses_dom_page_box__deps: ['$housesHold', '$housesPageBox'],
    houses_dom_page_box: function () {
        return housesHold(housesPageBox());
    },

    // The element numbered `number`, inside `parent`, or hidden in the page's box where there is no
    // parent (0). An element of the page with its id and tag, written in before the program ran,
    // is taken over where it stands, with what a user has typed into it, and keeps its focus.
    houses_dom_create__deps: ['$housesHold', '$housesObjects', '$housesPageBox'],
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
            (parent ? housesObjects[parent] : housesPageBox()).appendChild(element);
        return housesHold(element);
    },

    houses_dom_set_style__deps: ['$housesObjects'],
    houses_dom_set_style: function (element, property, value) {
        housesObjects[element].style.setProperty(UTF8ToString(property), UTF8ToString(value));
    },

    houses_dom_place__deps: ['$housesObjects'],
    houses_dom_place: function (element, left, top, width, height) {
        var style = housesObjects[element].style;
        style.setProperty('left', left + 'px');
        style.setProperty('top', top + 'px');
        style.setProperty('width', width + 'px');
        style.setProperty('height', height + 'px');
    },

    houses_dom_set_property__deps: ['$housesObjects'],
    houses_dom_set_property: function (object, name, text) {
        housesObjects[object][UTF8ToString(name)] = UTF8ToString(text);
    },

    // A copy of the text in the program's memory, which the program frees.
    houses_dom_property__deps: ['$housesObjects', 'malloc'],
    houses_dom_property: function (object, name) {
        var text = String(housesObjects[object][UTF8ToString(name)]);
        var size = lengthBytesUTF8(text) + 1;
        var copy = _malloc(size);
        if (copy)
            stringToUTF8(text, copy, size);
        return copy;
    },

    houses_dom_set_attribute__deps: ['$housesObjects'],
    houses_dom_set_attribute: function (element, name, value) {
        housesObjects[element].setAttribute(UTF8ToString(name), UTF8ToString(value));
    },

    houses_dom_remove_attribute__deps: ['$housesObjects'],
    houses_dom_remove_attribute: function (element, name) {
        housesObjects[element].removeAttribute(UTF8ToString(name));
    },

    houses_dom_call__deps: ['$housesObjects'],
    houses_dom_call: function (object, method) {
        housesObjects[object][UTF8ToString(method)]();
    },

    houses_dom_remove__deps: ['$housesObjects'],
    houses_dom_remove: function (element) {
        housesObjects[element].remove();
    },

    houses_dom_append_child__deps: ['$housesObjects'],
    houses_dom_append_child: function (parent, child) {
        housesObjects[parent].appendChild(housesObjects[child]);
    },

    // Whether the parent's last element children are these (`count` numbers at `children`), in order.
    houses_dom_are_last_children__deps: ['$housesObjects'],
    houses_dom_are_last_children: function (parent, children, count) {
        var child = housesObjects[parent].lastElementChild;
        for (var i = count - 1; i >= 0; --i) {
            if (child !== housesObjects[HEAP32[(children >> 2) + i]])
                return false;
            child = child.previousElementSibling;
        }
        return true;
    },

    // The element's size as the page lays it out, in whole pixels, none cut off.
    houses_dom_laid_out_size__deps: ['$housesObjects'],
    houses_dom_laid_out_size: function (element, size) {
        var box = housesObjects[element].getBoundingClientRect();
        HEAP32[size >> 2] = Math.ceil(box.width);
        HEAP32[(size >> 2) + 1] = Math.ceil(box.height);
    },

    // A failed start's line, where the window would have been, for the user and their screen reader.
    houses_report_startup_failure__deps: ['$housesPageBox'],
    houses_report_startup_failure: function (line) {
        var notice = document.createElement('p');
        notice.setAttribute('role', 'alert');
        notice.textContent = UTF8ToString(line);
        housesPageBox().appendChild(notice);
    },

    // A function of the page's own (Module[hook]), called where the page has one.
    houses_tell_page: function (hook) {
        var told = Module[UTF8ToString(hook)];
        if (told)
            told();
    },

    houses_dom_set_title: function (title) {
        document.title = UTF8ToString(title);
    },

    houses_dom_console_error: function (line) {
        console.error(UTF8ToString(line));
    },
});

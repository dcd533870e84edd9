// The JavaScript side of the program's event listeners: each calls into the program with the
// number of its handler (Module.housesDispatch is the program's own, bound with embind).
Module['housesListener'] = function (id) {
    return function () {
        Module['housesDispatch'](id);
    };
};

// Tab goes round the window's controls, as in a desktop window: from the last to the first (and
// back with Shift), not out of the page into the browser's own controls.
Module['housesCycleTab'] = function (window, first, last) {
    window.addEventListener('keydown', function (event) {
        if (event.key !== 'Tab')
            return;
        const leaving = event.shiftKey ? first : last;
        if (document.activeElement !== leaving)
            return;
        (event.shiftKey ? last : first).focus();
        event.preventDefault();
    });
};

// The JavaScript side of the program's event listeners: each calls into the program with the
// number of its handler (Module.housesDispatch is the program's own, bound with embind).
Module['housesListener'] = function (id) {
    return function () {
        Module['housesDispatch'](id);
    };
};

// Installed as an app, the page is the whole window: Tab goes round its controls, as in a desktop
// window, from the last to the first (and back with Shift). In a browser's tab, Tab leaves the
// page for the browser's own controls, as on any page.
Module['housesCycleTab'] = function (window, first, last) {
    var app = matchMedia('(display-mode: standalone), (display-mode: fullscreen), (display-mode: minimal-ui)');
    window.addEventListener('keydown', function (event) {
        if (event.key !== 'Tab' || !app.matches)
            return;
        const leaving = event.shiftKey ? first : last;
        if (document.activeElement !== leaving)
            return;
        (event.shiftKey ? last : first).focus();
        event.preventDefault();
    });
};

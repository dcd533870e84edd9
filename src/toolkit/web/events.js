// The JavaScript side of the program's event listeners (events.h): each calls into the program
// with the number of its handler (Module._housesDispatch, the program's own).
mergeInto(LibraryManager.library, {
    $housesListeners: ' {}',

    houses_listen__deps: ['$housesListeners', '$housesObjects'],
    houses_listen: function (target, type, id) {
        var listener = {
            target: housesObjects[target],
            type: UTF8ToString(type),
            handle: function () {
                Module['_housesDispatch'](id);
            },
        };
        housesListeners[id] = listener;
        listener.target.addEventListener(listener.type, listener.handle);
    },

    houses_stop_listening__deps: ['$housesListeners'],
    houses_stop_listening: function (id) {
        var listener = housesListeners[id];
        delete housesListeners[id];
        listener.target.removeEventListener(listener.type, listener.handle);
    },

    // Installed as an app, the page is the whole window: Tab goes round its controls, as in a desktop
    // window, from the last to the first (and back with Shift). In a browser's tab, Tab leaves the
    // page for the browser's own controls, as on any page.
    houses_cycle_tab__deps: ['$housesObjects'],
    houses_cycle_tab: function (window, first, last) {
        window = housesObjects[window];
        first = housesObjects[first];
        last = housesObjects[last];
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
    },
});

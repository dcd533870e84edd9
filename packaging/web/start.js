// The page's start, before the program's own script: the program is made from its module, which
// the page's inline script fetches and compiles as it arrives; what a user does in the window
// (written into the page) before the program runs is kept for it (the page's inline script notes
// the presses); and a page that cannot run the program says so, where the notice of a failed start
// would be. The page puts this script and the program's in once the window's first frame is drawn,
// or soon after the module has come where no frame comes: that may be before the page has been
// read whole, so what needs the window's elements waits for them.

// Settles once the page has been read whole, the window's elements with it.
var pageRead = new Promise(function (resolve) {
    if (document.readyState === 'loading')
        document.addEventListener('DOMContentLoaded', resolve);
    else
        resolve();
});

// Settles once the program runs or cannot run: the service worker's registration waits for it.
var settleStart;
var startSettled = new Promise(function (resolve) {
    settleStart = resolve;
});

var Module = (function () {
    'use strict';

    var typed = [];  // [field, text] of the fields a user changed before the program ran
    var started = false;
    var mainReturning = false;

    function sayCannotStart(text) {
        settleStart();
        pageRead.then(function () {
            if (document.getElementById('houses-cannot-start'))
                return;
            var alert = document.createElement('p');
            alert.id = 'houses-cannot-start';
            alert.setAttribute('role', 'alert');
            alert.textContent = text;
            (document.getElementById('houses') || document.body).appendChild(alert);
        });
    }

    function cannotLoad(error) {
        console.error(String(error));
        sayCannotStart('Program sa nepodarilo spustiť: jeho súbory sa nenačítali celé alebo sú poškodené. ' +
                       'Skúste stránku načítať znova.');
    }

    if (typeof WebAssembly !== 'object') {
        sayCannotStart('Program sa nedá spustiť: tento prehliadač nepozná WebAssembly.');
        return { instantiateWasm: function () { return {}; } };
    }

    document.getElementById('houses-program').addEventListener('error', function () {
        cannotLoad('houses.js could not be loaded');
    });

    // The module the page's own script compiles. A failure is told where the program asks for it.
    var compiled = housesModule;
    housesModule = null;

    return {
        // The program starts on the window's elements: once the page has been read.
        instantiateWasm: function (imports, receive) {
            compiled.then(function (module) {
                return Promise.all([WebAssembly.instantiate(module, imports), pageRead]).then(function (made) {
                    receive(made[0], module);
                });
            }).catch(cannotLoad);
            return {};
        },

        onAbort: function (error) {
            if (!started)
                return cannotLoad(error);
            console.error(String(error));
            sayCannotStart('Program sa zastavil pre chybu. Skúste stránku načítať znova.');
        },

        // The program is about to take the window's elements over: from here on its own handlers
        // see the clicks. Its start sets the fields' texts from the layout; a user's typing is
        // given back once it has.
        housesTakeOver: function () {
            document.removeEventListener('click', housesNotePress, true);
            document.querySelectorAll('#houses input').forEach(function (field) {
                if (field.value !== field.defaultValue)
                    typed.push([field, field.value]);
            });
        },

        // main returns to the browser once the program runs (housesStarted), and the runtime stays.
        // Emscripten then ends main's caller with a throw, which that caller catches at once; the
        // throw cost the start about 1.4 ms in Chromium (the engine makes a message of every throw).
        // That one exit is let by; any other, such as a failed start's, still stops the program.
        quit: function (status, toThrow) {
            if (mainReturning && status === 0) {
                mainReturning = false;
                return;
            }
            throw toThrow;
        },

        // The program runs: the fields get back what was typed, and the buttons pressed while it
        // was loading are pressed again, in order, each in a task of its own as a click is.
        housesStarted: function () {
            started = true;
            mainReturning = true;
            typed.forEach(function (entry) {
                entry[0].value = entry[1];
            });
            housesPressed.forEach(function (button) {
                setTimeout(function () {
                    if (button.isConnected)
                        button.click();
                }, 0);
            });
            typed = housesPressed = [];
            settleStart();
        },
    };
})();

// After the first visit the program opens with no network: the service worker keeps its files.
// It is registered once the page has loaded and the program has started (or could not), so that
// its downloads do not compete with the program's start: the page's load waits for neither the
// module nor the program. The page may have loaded before this script came.
var pageLoaded = new Promise(function (resolve) {
    if (document.readyState === 'complete')
        resolve();
    else
        window.addEventListener('load', resolve);
});

if ('serviceWorker' in navigator)
    Promise.all([pageLoaded, startSettled]).then(function () {
        return navigator.serviceWorker.register('sw.js', { updateViaCache: 'none' });
    }).catch(function (error) {
        console.warn('No offline copy: ' + error);
    });

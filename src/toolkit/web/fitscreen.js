// A window shown on a phone or tablet is scaled to fit its screen, whole: the page's layout is made
// as wide as the window, or wider where the screen is wider than the window in proportion (a phone
// in landscape), and shown at the scale that puts that width across the screen (a browser takes a
// new width alone at the scale it has). Only the turn between portrait and landscape fits it again:
// a soft keyboard that takes part of the screen does not shrink the window under the user's finger.
// Two fingers still zoom. Desktop browsers take no notice of the viewport.
Module['housesFitScreen'] = function (width, height) {
    var viewport = document.querySelector('meta[name=viewport]');
    if (!viewport)
        return;
    var landscape = null;
    var fit = function () {
        // The screen in the page's pixels at a scale of 1, whatever the scale now.
        var seen = window.visualViewport;
        var screenWidth = seen ? seen.width * seen.scale : innerWidth;
        var screenHeight = seen ? seen.height * seen.scale : innerHeight;
        var nowLandscape = screenWidth > screenHeight;
        if (nowLandscape === landscape)
            return;
        landscape = nowLandscape;
        var layoutWidth = Math.max(width, Math.ceil(height * screenWidth / screenHeight));
        viewport.setAttribute('content', 'width=' + layoutWidth + ', initial-scale=' + screenWidth / layoutWidth);
    };
    fit();
    addEventListener('resize', fit);
};

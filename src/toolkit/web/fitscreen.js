// A window shown on a phone or tablet is scaled to fit its screen, whole: the page's layout is made
// as wide as the window, or wider where the screen is wider than the window in proportion (a phone
// in landscape), and the browser shows that width across the screen. Only the turn between
// portrait and landscape fits it again: a soft keyboard that takes part of the screen does not
// shrink the window under the user's finger. Desktop browsers take no notice of the viewport.
Module['housesFitScreen'] = function (width, height) {
    var viewport = document.querySelector('meta[name=viewport]');
    if (!viewport)
        return;
    var landscape = null;
    var fit = function () {
        var nowLandscape = innerWidth > innerHeight;
        if (nowLandscape === landscape)
            return;
        landscape = nowLandscape;
        var layoutWidth = Math.max(width, Math.ceil(height * innerWidth / innerHeight));
        viewport.setAttribute('content', 'width=' + layoutWidth);
    };
    fit();
    addEventListener('resize', fit);
};

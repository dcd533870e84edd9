// Emscripten 3.1.6 loses main's return value once main has waited (Asyncify: a test that ran the
// event loop): the finished call's result reaches only these handlers. The test's page exits with
// it here, as it does by itself when main never waited.
Asyncify.asyncPromiseHandlers = {
    resolve: function (code) {
        exit(code);
    },
    reject: function (error) {
        throw error;
    }
};

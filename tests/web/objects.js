// The tests read the page through embind's values: a page's object that the program holds, as one.
mergeInto(LibraryManager.library, {
    houses_test_object__deps: ['$Emval', '$housesObjects'],
    houses_test_object: function (number) {
        return Emval.toHandle(housesObjects[number]);
    },
});

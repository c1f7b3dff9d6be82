// The WHL_ exports.

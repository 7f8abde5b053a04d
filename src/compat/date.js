// Date#getYear as IE's script engine gave it.

// IE's getYear: years before 1900 and from 2000 on in full, the others less
// 1900.
compat.ieYear = function (fullYear) {
  return fullYear >= 1900 && fullYear < 2000 ? fullYear - 1900 : fullYear;
};

compat.onInstall('date', function (window) {
  compat.defineValue(window.Date.prototype, 'getYear', function getYear() {
    var year = this.getFullYear();
    return year === year ? compat.ieYear(year) : NaN;
  });
});

#include <vector> // <tag> & "quotes"
	int x = a < b && c > 0; /* café € */
const char* s = "<b>&amp;</b>";

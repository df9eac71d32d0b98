/*
 * Runs the stiffener program using the English units and texts.
 */
#include "webstiff.h"

int main() {
    return webstiff::run(webstiff::kEnglish);
}

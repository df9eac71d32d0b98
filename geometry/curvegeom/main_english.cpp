/*
 * Runs curvegeom once with kEnglish; run's result becomes the process exit status.
 */
#include "curvegeom.h"

int main() {
    return curvegeom::run(curvegeom::kEnglish);
}

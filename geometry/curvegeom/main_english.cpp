// curvegeom: the English-unit build (lengths in feet).
#include "curvegeom.h"

int main() {
    return curvegeom::run(curvegeom::kEnglish);
}

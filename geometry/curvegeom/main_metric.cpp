// curvegeom-m: the metric build (lengths in metres).
#include "curvegeom.h"

int main() {
    return curvegeom::run(curvegeom::kMetric);
}

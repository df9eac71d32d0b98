// skewlines-m: the metric build (meters).
#include "skewlines.h"

int main() {
    return skewlines::run(skewlines::metric_build());
}

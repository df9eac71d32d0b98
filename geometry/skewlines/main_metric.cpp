/*
 * Runs the metric build of the program and returns its exit status.
 */
#include "skewlines.h"

int main() {
    return skewlines::run(skewlines::kMetric);
}

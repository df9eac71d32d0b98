/*
 * Starts the metric build and returns the exit status of run.
 */
#include "splice.h"

int main() {
    return splice::run(splice::kMetric);
}

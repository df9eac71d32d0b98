/*
 * Runs the bearing-stiffener program with the metric unit build, returning its exit status.
 */
#include "bearstiff.h"

int main() {
    return bearstiff::run(bearstiff::kMetric);
}

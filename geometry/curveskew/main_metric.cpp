/*
 * Runs the curveskew program with kMetric and returns its result as the process exit status.
 */
#include "curveskew.h"

int main() {
    return curveskew::run(curveskew::kMetric);
}

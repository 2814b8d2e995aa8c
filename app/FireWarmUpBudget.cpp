/*
 * Takes rounds from a work budget that shrinks with each grant until none fit.
 */
#include "app/FireWarmUpBudget.h"

FireWarmUpBudget::FireWarmUpBudget() : workLeft(totalWork) {}

int FireWarmUpBudget::take(int rounds, long long workPerRound) {
    if (rounds <= 0 || workPerRound <= 0) return rounds;
    // Example: 1000 left and 300 per round grants 3 of 5 rounds, leaving 100.
    long long fitting = workLeft > 0 ? workLeft / workPerRound : 0;
    int granted = fitting < rounds ? static_cast<int>(fitting) : rounds;
    workLeft -= granted * workPerRound;
    return granted;
}

// The start-up's first steps: the hospital's zone set before anything reads the clock, and
// the connections made from config.ini, refused when the main database's server keeps its
// clock outside that zone (the dates the server stamps would come out wrong).
#pragma once

#include <QString>

// The zone of config.ini ([main] fuso) for the whole process, the embedded engine's dates
// included; an unknown zone is told and the machine's is kept.
void AplicaFusoDaInstalacao(const QString& pasta);

// Makes SGBD from config.ini of `pasta` (the program's folder). False when the program
// cannot go on: the main database could not be configured, or its server's clock is not in
// the hospital's zone (an error box with both clocks says so).
bool ConectaBancosDaInstalacao(const QString& pasta);

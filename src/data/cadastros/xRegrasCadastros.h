// Attaches the rules of the registry, attendance-detail and price-table datasets to the
// shared datasets of the main data module, after the module's own handlers. Called once
// right after the module is created (the start-up and the tests).
#pragma once

#include <QString>

class TDados;

void LigaRegrasCadastros(TDados& dados);

// The patient's colour or race as the registry shows it ("BRANCA" ... "INDIGENA") for a
// stored COR code; "" for any other.
QString RacaCorPaciente(const QString& cor);

// The sepsis indication of an attendance, scored on its latest nursing assessment (the
// newest EVOLUCAOENF row of kind "7"): the inpatient lists, the nursing chart and the bed
// board all read this one score.
#pragma once

#include <QString>
#include <optional>

namespace db {
class Database;
class Transaction;
}  // namespace db

// The signs of one assessment; an empty value is a sign not recorded.
struct AvaliacaoSepse {
    std::optional<double> temperatura;
    std::optional<int> fc, fr, so2, pas;
    // "S" marks the sign as present.
    QString sonolencia, confusaoMental, agitacao, coma, dispneia, necessitaO2;
};

// 1 for each of temperature below 35.0 or above 37.8, FC above 90, FR above 20, SO2 of 90
// or less; then exactly 2 when PAS is 90 or less or any of the six signs is present
// (the 2 replaces a count of 3 or 4). Without an assessment, 0.
int NivelSepse(const std::optional<AvaliacaoSepse>& avaliacao);

// A level of 2 or more is the sepsis indication; below it, a temperature of 37.9 or
// more is the fever indication.
bool IndicaSepse(int nivel);
bool IndicaFebre(int nivel, double temperatura);

// The latest assessment of an attendance (kind "7", newest DATAHORA), none without one.
// With `soSinaisVitais` only the vital-sign rows count (CONTEUDO "SINAIS VITAIS"): the
// nursing chart scores those, so that a later free-text annotation hides nothing.
std::optional<AvaliacaoSepse> UltimaAvaliacaoSepse(db::Database& banco, db::Transaction* transacao, int codigocps,
                                                   bool soSinaisVitais = false);

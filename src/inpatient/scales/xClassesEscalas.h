// The risk classes of the scales, one rule each, read by the scale forms and by the
// scales data module alike. An empty score reads as 0.
#pragma once

#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

#include "data/xPontuacaoNEWS.h"

namespace db {
class DataSet;
}

QString ClasseBraden(int resultado);
QString ClasseNIX(int resultado);
QString ClasseMorse(int resultado);
QString ClasseFugulin(int resultado);
// The NEWS score of a PROTOCOLOSMEDICOS row (OPCAO01-03, XOPCAO01, OPCAO05-07) put in
// its calculated TOTAL and COR.
// The NEWS score of the row as it stands, none while none of its values is filled.
std::optional<PontuacaoNEWS> PontuacaoDoRegistroNEWS(db::DataSet& ds);
PontuacaoNEWS CalculaCamposNEWS(db::DataSet& ds);
// Bronchoaspiration, phlebitis and infection checklists: "Sem Risco" only for "0".
QString RiscoChecklist(const QVariant& resultado);

// Venous thromboembolism: the score of an assessment from its "S" items and the
// patient's age at the assessment, its class and the contraindication notice.
struct PontuacaoTEV {
    int resultado = 0;
    QString descricao;
    QString mensagem;
};
using ItemTEV = std::function<bool(const char* coluna)>;   // true when the column holds "S"
PontuacaoTEV PontuaTEVClinico(const ItemTEV& marcado, int idade);
PontuacaoTEV PontuaTEVCirurgico(const ItemTEV& marcado, int idade);

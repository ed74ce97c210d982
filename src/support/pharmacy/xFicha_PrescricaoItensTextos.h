// The lines of the pharmacy's prescription items print, one routine per kind of row, from
// the row's columns by name. `n` is the running number shared by diet, solutions and
// medications.
#pragma once

#include <QString>
#include <QVariantMap>

QString TextoDietaItens(int n, const QVariantMap& linha);
QString TextoSolucaoItens(int n, const QVariantMap& linha);

struct MedicacaoItens {
    QString texto;
    bool comJustificativa = false;   // a suspended row with a route: its line goes to the summary
};
MedicacaoItens TextoMedicacaoItens(int n, const QVariantMap& linha);

// An individual item: "name, posology" and the quantity to dispense for a day (the total
// prescribed times the posology's doses a day), or "(NÃO DISPENSAR)" with 0.
struct ItemIndividual {
    QString descricao;
    QString quantidade;
};
ItemIndividual TextoItemIndividual(const QString& nome, const QString& posologia, const QString& dispensar,
                                   double quantidadeTotal);

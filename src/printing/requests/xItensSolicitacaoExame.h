// What the exam request prints read of an attendance: its procedure items (materials and
// medicines left out) with their kind, collection material and professional, and the
// fixed tables of the request: the kind captions, the requesting council and the
// result-entry captions of the blood count and the urine tests.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

namespace solexame {

// The items to list: all kinds or one kind letter, any day or one, any professional or these.
struct FiltroItens {
    QString tipo;
    QDate dia;
    std::vector<int> medicos;
};

struct ItemSolicitado {
    QString gruposus, codamb, nome, tipo, tipoproc, medico, coleta;
    int quantidade = 0;
    QDateTime dataHora;   // the item's day and time
    double valor = 0, filme = 0;
    QString codigo() const { return gruposus + codamb; }
};

// The attendance's items in the request's order (SERVICOS.ORDEMSADT descending).
std::vector<ItemSolicitado> ItensSolicitados(int codigocps, const FiltroItens& filtro);

// "Laboratório", "RX", … for the kind letter, then "-Externo" / "-Interno" for TIPOPROC E / I.
QString RotuloTipoExame(const QString& tipo, const QString& tipoproc);
// "01-CRM/BA", … for the two-digit code; "" for any other.
QString ConselhoSolicitante(const QString& soltipo);
// The nine result-entry captions of an item code: the blood count's, the urine test's
// (four, the rest empty) or nine empty ones.
QStringList CamposResultado(const QString& codigo);

}  // namespace solexame

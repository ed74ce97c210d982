// "LISTA DE OPME DA MARCAÇÃO DE CIRURGIAS": the materials of every booking of a period and
// a range of plans, one line per material (a booking without any has one line without
// item), on A4 landscape. Cancelled bookings are left out.
#pragma once

#include <QDate>
#include <memory>

#include "platform/report/Report.h"

class QVariant;

namespace db {
class DataSet;
}
namespace report {
class Label;
}

class TListaOpmeAutorizados {
public:
    TListaOpmeAutorizados();
    ~TListaOpmeAutorizados();

    std::unique_ptr<db::DataSet> marcaciropme;
    report::Report Relatorio;
    report::Label *w_DataInicial = nullptr, *w_DataFinal = nullptr;

    // Opens the query on the period and the plan range, and sets the date labels.
    void Prepara(const QDate& data1, const QDate& data2, int convenio1, int convenio2);
    // Prints or previews.
    void Mostra(bool direto);
};

// The supplier's name from the stock database, without surrounding blanks; empty for no code.
QString NomeFornecedorOpme(const QVariant& fornecedor);

// The two printed lists of a patient's services, started from the registry's services
// page: every procedure item of his attendances ("Listagem de Serviços por Paciente -
// Amb  ou Emerg"), and the billing of each attendance and item with the totals sent and
// not sent for billing ("Faturamento por Paciente "). Each is created once and kept; its
// query is open only while a print or preview runs.
#pragma once

#include <QColor>
#include <QString>
#include <memory>

#include "platform/report/Report.h"
#include "platform/util/Currency.h"

namespace db {
class DataSet;
}


class TListaPacServicos : public report::Report {
public:
    TListaPacServicos();
    ~TListaPacServicos() override;

    db::DataSet* Paciente;   // parameter CODIGOPAC

    // Renders the list of the patient; the query is closed again afterwards.
    const report::Document& Prepara(qint64 codigopac);
    // Straight to the printer, or the preview.
    void Imprime(qint64 codigopac, bool direto);

private:
    QColor titulo_, alternada_;
};

class TListaPacServicosFin : public report::Report {
public:
    TListaPacServicosFin();
    ~TListaPacServicosFin() override;

    db::DataSet* pacfin;   // parameter CODIGOPAC, the patient's key

    const report::Document& Prepara(qint64 codigopac);
    void Imprime(qint64 codigopac, bool direto);

    // The totals of the last print.
    util::Currency ValorFaturado, ValorGlosado, ValorNaoEnviado, ValorEnviado;

    // The situation of an item as printed ("Normal", "pendente" ...).
    static QString Status(const QString& situacao);

private:
    QColor titulo_, alternada_;
};

TListaPacServicos& CriaListaPacServicos();
TListaPacServicosFin& CriaListaPacServicosFin();
void DestroiListasPacServicos();

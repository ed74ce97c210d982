// An SP/SADT attendance of the fixture's plan for the guide forms: procedures, requested
// procedures, professionals and materials stored directly, and a stand-in opener that
// counts the pages, writes the count, exports the guide to PDF and reads it back by page.
#pragma once

#include <QStringList>
#include <QTemporaryDir>
#include <QVariantMap>

#include "GuiasFixture.h"

namespace report {
class Report;
class Label;
}  // namespace report

namespace guiastest {

class GuiaSADTTest : public GuiasTest {
protected:
    void ligaRegras() override;
    void preparaBanco() override;

    // The attendance (outpatient, principal 40301010, 12/03/2025 10:00), made the shared
    // header's with its items and materials open in the shared lists.
    int atendimentoSADT(const QVariantMap& colunas = {});
    // An item of the attendance: service `servico` (see preparaBanco), value, professional.
    void item(int cps, int servico, double valor, int medico = 20, const QVariantMap& colunas = {});
    // `n` printable procedure lines (one per service 1xx) of `valor` each.
    void procedimentos(int cps, int n, double valor = 10, int medico = 20);
    // `n` requested procedures "PEDIDO 01"...
    void solicitados(int cps, int n);
    // A material or drug of group `codamb`, total `total`.
    void material(int cps, const QString& codamb, double total);
    // The shared lists read again after the test stored rows.
    void reabreListas();

    // The stand-in opener: counts, writes "/n", exports, reads back; one text per page.
    QStringList imprime(report::Report& guia, report::Label* totalPaginas);
    QStringList guia030001();
    QStringList guiaAntiga();

    QTemporaryDir pasta;
};

// The amount as the guide prints it ("1.234,56").
QString valorBR(double v);

}  // namespace guiastest

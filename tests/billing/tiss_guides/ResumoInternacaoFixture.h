// An inpatient stay of the fixture's plan for the summary guide: its periods, procedure
// and material items, professionals and services stored directly; the window's choices
// as the test sets them; the guide exported to PDF and read back as text.
#pragma once

#include <QTemporaryDir>
#include <memory>

#include "GuiasFixture.h"
#include "billing/tiss_guides/xFicha_InternaTISS.h"

namespace guiastest {

class ResumoInternacaoTest : public GuiasTest {
protected:
    void ligaRegras() override;
    void preparaBanco() override;
    // The forms go before the data module they read.
    void TearDown() override;

    // The stay (attendance type 3) made the shared header's.
    int internacao(const QVariantMap& colunas = {});
    // A treatment period of the stay, ticked in the window; its INTER2NO.
    int novoPeriodo(int tratamento, const QDate& inicio, const QDate& fim, const QVariantMap& colunas = {});
    // A service of the catalogue; its CODIGOSERV.
    int servico(const QString& codigo, const QString& tipo, const QVariantMap& colunas = {});
    void medico(int codigo, const QString& nome, const QVariantMap& colunas = {});
    // A procedure item of period `tratamento` (1 unless told) for service `codigoserv`.
    void item(int codigoserv, const QVariantMap& colunas);
    // A material item; its product's name.
    QString material(const QString& codamb, double valor, const QVariantMap& colunas = {});

    // The guide of the stay in a layout, as text; `paginas` gets its page count.
    QString imprime(LayoutResumo layout = LayoutResumo::Antigo);
    int paginas = 0;

    int cps = 0;
    EscolhasResumoInternacao escolhas;
    QList<int> tratamentos;   // the ticked periods' treatments
    std::unique_ptr<TFicha_InternaTISS> ficha;
    QTemporaryDir pasta;
};

}  // namespace guiastest

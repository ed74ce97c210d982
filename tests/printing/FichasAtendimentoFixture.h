// The attendance sheets over the main data module: one professional with a council, a
// specialty, a patient with an attendance standing in Dados.CPS1, and every sheet the
// commands produce caught instead of printed (its class, the company current while it
// printed and its text as pdftotext reads it).
#pragma once

#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "fixtures/dados/ProgramaFixture.h"
#include "printing/sheets/xFichaAtendimentoBase.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"

namespace report {
class Report;
}

namespace fichasatendimentotest {

class FichasAtendimentoTest : public dadostest::ProgramaTest {
protected:
    static constexpr int kConvenio = 3;
    static constexpr int kMedico = 5;
    static constexpr int kPaciente = 100;

    FichasAtendimentoTest() : ProgramaTest(kConvenio) {}
    void SetUp() override;
    void TearDown() override;

    // An attendance of the fixture's patient (today, specialty "CLI", never printed)
    // with the test's columns, made the current one.
    int atendimento(const QVariantMap& colunas = {});
    void atual(int codigocps);
    void paciente(const QVariantMap& colunas);
    // Every layout parameter "N", then those given "S".
    void leiautes(const QStringList& ligados);
    QString impresso(int codigocps);

    // A sheet made afresh and the file of data/ that keeps its rendering.
    struct FichaGuardada {
        const char* arquivo;
        std::function<std::unique_ptr<TFichaAtendimentoBase>()> ficha;
    };
    template <class Ficha, auto... Argumentos>
    static std::unique_ptr<TFichaAtendimentoBase> cria()
    {
        return std::make_unique<Ficha>(Argumentos...);
    }
    // Each sheet, read for the current attendance, renders as kept (dates and times aside).
    void comparaComGuardadas(std::initializer_list<FichaGuardada> fichas);

    // The name of a sheet's class ("?" for another report).
    static QString classe(const report::Report& r);
    static QString texto(report::Report& r);

    int codigocps = 0;
    QStringList saidas;   // class names in print order; a composite as "A+B"
    std::vector<PedidoFichaPadrao> padroes;
    std::vector<int> empresas;   // the current company during each output
    QString ultimoTexto;
    bool comTexto = false;       // read each sheet's text (slower)
    report::Report* ultima = nullptr;

private:
    SaidasFichaAtendimento guardada_;
};

}  // namespace fichasatendimentotest

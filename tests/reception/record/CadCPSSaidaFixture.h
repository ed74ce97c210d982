// The attendance record over a program fixture with the attendance sheets' output taken
// by the test: what the sheets and composites would print or preview is recorded instead.
// The output, the record window and its hooks are put back after each test.
#pragma once

#include <QMdiArea>
#include <QStringList>

#include "fixtures/dados/ProgramaFixture.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"
#include "printing/sheets/xImprimeFichaAtendimento.h"
#include "printing/sheets/xImprimeImpressosAtendimento.h"
#include "reception/record/xRegistroAtendimento.h"
#include "reception/record/xGanchosCadCPS.h"

namespace cadcpssaidatest {

class CadCPSSaida : public dadostest::ProgramaTest {
protected:
    explicit CadCPSSaida(int convenio) : ProgramaTest(convenio) {}
    void SetUp() override
    {
        ProgramaTest::SetUp();
        guardada = SaidaFichaAtendimento();
    }
    void TearDown() override
    {
        SaidaFichaAtendimento() = guardada;
        LiberaImpressos();
        RegistroAtendimento::Destroi();
        delete area;
        Ganchos_CadCPS() = {};
        ProgramaTest::TearDown();
    }
    // The forms the tests' prints kept.
    virtual void LiberaImpressos() { LiberaImpressosAtendimento(); }
    // Each sheet by its title (" (impressora)" when sent to the printer), each composite by
    // its title and page count.
    void AnotaTitulos()
    {
        SaidaFichaAtendimento().ficha = [this](report::Report& r, bool direto) {
            saidas << r.title + (direto ? QStringLiteral(" (impressora)") : QString());
        };
        SaidaFichaAtendimento().composto = [this](report::CompositeReport& c) {
            saidas << c.title + QStringLiteral(" x") + QString::number(c.reports().size());
        };
    }

    QMdiArea* area = new QMdiArea;
    SaidasFichaAtendimento guardada;
    QStringList saidas;
};

}  // namespace cadcpssaidatest

// The general record: the ticked documents in the record's own order whatever the order of
// ticking (the account first, the evolutions in their place, the discharge report last),
// the outpatient statement from the statements' side, and a failing document that stops
// the assembly and leaves no joining behind.
#include <QCheckBox>
#include <QLayout>
#include <QPushButton>

#include "CadCPSRegistroFixture.h"
#include "data/atendimento/xGanchosProntuarioAtendimento.h"
#include "inpatient/admission/xConvencoesImpressao.h"
#include "inpatient/admission/xRelAlta.h"
#include "platform/db/EngineError.h"
#include "platform/report/CompositeReport.h"
#include "platform/report/Report.h"

namespace cadcpsprontuariogeraltest {
namespace {

constexpr int kAtendimento = 4321;

class CadCPSProntuarioGeral : public registrocpstest::CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 5}, {"A_NOME", "DR JOAO"}});
        atendimento({{"CODIGOCPS", kAtendimento}});
        support::insertRow(db(), "ALTA", {{"CODIGO", 1}, {"CODIGOCPS", kAtendimento}, {"MOTIVO", "1"}, {"A_MEDICO", 5},
                                          {"HISTORICO", "Alta melhorada"}, {"DATA", QDateTime(QDate(2026, 3, 6), QTime(9, 0))}});
        // The statement and the evolutions stand in as titled pages.
        Ganchos_CadCPS().ContaCPSProntuario = [this](RegistroAtendimento&) {
            ++contas;
            auto r = std::make_unique<report::Report>();
            r->title = QStringLiteral("conta");
            return r;
        };
        guardado = Ganchos_ProntuarioAtendimento();
        Ganchos_ProntuarioAtendimento().EvolucoesRetrato = [this](int codigocps, report::CompositeReport* combinado,
                                                                  const QString&) {
            evolucoes.title = QStringLiteral("evolucoes ") + QString::number(codigocps);
            if (combinado)
                combinado->add(evolucoes);
            return true;
        };
    }
    void TearDown() override
    {
        Ganchos_ProntuarioAtendimento() = guardado;
        CadCPSRegistro::TearDown();
    }
    static QStringList titulos(TCad_CPS& f)
    {
        QStringList t;
        for (report::Report* r : f.Relatorios->composto.reports())
            t << (dynamic_cast<TRelAlta*>(r) ? QStringLiteral("alta") : r->title);
        return t;
    }

    GanchosProntuarioAtendimento guardado;
    report::Report evolucoes;
    int contas = 0;
};

TEST_F(CadCPSProntuarioGeral, AccountFirstAndDischargeLastWhateverTheOrderOfTicking)
{
    TCad_CPS& f = abreEm(kAtendimento);
    ASSERT_NE(f.CheckBox21(), nullptr);
    EXPECT_EQ(f.CheckBox21()->toolTip(), QString::fromUtf8("Adicionar no Prontuário Geral"));
    for (QCheckBox* caixa : {f.CheckBox20(), f.CheckBox21(), f.CheckBox4()})
        caixa->setChecked(true);
    f.Relatorios->composto.render();
    EXPECT_EQ(titulos(f), (QStringList{"conta", "evolucoes 4321", "alta"}));
    EXPECT_EQ(contas, 1);
    EXPECT_FALSE(f.UnirRelatorio);

    // Unticking leaves the others in their places; a second assembly lists them anew.
    f.CheckBox21()->setChecked(false);
    f.Relatorios->composto.render();
    EXPECT_EQ(titulos(f), (QStringList{"conta", "alta"}));
}

// Every document button of the record tab carries its box right after it.
TEST_F(CadCPSProntuarioGeral, EveryDocumentButtonHasItsBoxBesideIt)
{
    TCad_CPS& f = abreEm(kAtendimento);
    const std::pair<QCheckBox*, QPushButton*> pares[] = {
        {f.CheckBox4(), f.BitBtn14()},  {f.CheckBox28(), f.BitBtn2()},  {f.CheckBox22(), f.BitBtnPresc()},
        {f.CheckBox21(), f.BitBtn26()}, {f.CheckBox8(), f.BitBtn27()},  {f.CheckBox27(), f.BitBtn17()},
        {f.CheckBox12(), f.BitBtn18()}, {f.CheckBox13(), f.BitBtn19()}, {f.CheckBox14(), f.BitBtn20()},
        {f.CheckBox18(), f.BitBtn21()}, {f.CheckBox17(), f.BitBtn22()}, {f.CheckBox15(), f.BitBtn23()},
        {f.CheckBox16(), f.BitBtn24()}, {f.CheckBox19(), f.BitBtnCtrl()}, {f.CheckBox20(), f.BitBtn25()},
    };
    for (const auto& [caixa, botao] : pares) {
        ASSERT_NE(botao, nullptr);
        ASSERT_NE(caixa, nullptr) << botao->text().toStdString();
        EXPECT_EQ(caixa->toolTip(), QString::fromUtf8("Adicionar no Prontuário Geral"));
        QLayout* l = botao->parentWidget()->layout();
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->indexOf(caixa), l->indexOf(botao) + 1) << botao->text().toStdString();
    }
}

// A document that fails stops the assembly: the documents after it are not asked for, the
// error goes on to the central handler and the joining flag is down again.
TEST_F(CadCPSProntuarioGeral, FailingDocumentStopsTheAssemblyAndClearsTheJoining)
{
    int evolucoesPedidas = 0;
    Ganchos_ProntuarioAtendimento().EvolucoesRetrato = [&](int, report::CompositeReport*, const QString&) {
        ++evolucoesPedidas;
        return true;
    };
    Ganchos_CadCPS().ContaCPSProntuario = [](RegistroAtendimento&) -> std::unique_ptr<report::Report> {
        throw db::DataError(QStringLiteral("conta indisponível"));
    };
    TCad_CPS& f = abreEm(kAtendimento);
    f.CheckBox4()->setChecked(true);
    f.CheckBox21()->setChecked(true);
    EXPECT_THROW(f.Relatorios->composto.render(), db::DataError);
    EXPECT_EQ(evolucoesPedidas, 0);
    EXPECT_FALSE(f.UnirRelatorio);
}

// Without the statements' side the outpatient account stays out of the general record, and
// the documents after it still join.
TEST_F(CadCPSProntuarioGeral, OutpatientAccountWithoutItsOwnerIsLeftOut)
{
    Ganchos_CadCPS().ContaCPSProntuario = nullptr;
    TCad_CPS& f = abreEm(kAtendimento);
    f.CheckBox4()->setChecked(true);
    f.CheckBox20()->setChecked(true);
    f.Relatorios->composto.render();
    EXPECT_EQ(titulos(f), QStringList{"alta"});
}

}  // namespace
}  // namespace cadcpsprontuariogeraltest

// The standard account of the record: the main-code check, the professional filter, own
// charges only, the individual fee reminder, and the stamps and company after the print.
#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <stdexcept>

#include "CadCPSRegistroFixture.h"
#include "platform/db/Field.h"
#include "platform/report/Report.h"

namespace cadcpscontapadraotest {
namespace {

struct Conta {
    QString tipoCPS;
    QStringList itens;   // CODIGOAMB of the items the statement got
    int empresa = 0;
    QString matricula;   // the member number the statement prints
};

class CadCPSContaPadrao : public registrocpstest::CadCPSRegistro {
protected:
    void SetUp() override
    {
        CadCPSRegistro::SetUp();
        Ganchos_CadCPS().AbreContaCPS = [this](RegistroAtendimento&, const PedidoContaCPS& p) {
            if (falha)
                throw std::runtime_error("impressora");
            Conta c;
            c.tipoCPS = p.tipoCPS;
            db::DataSet& itens = *Dados->CPS2;
            for (itens.first(); !itens.eof(); itens.next())
                c.itens << itens.field("CODIGOAMB").asString();
            c.empresa = Dados->Empresas->field("CODIGO").asInteger();
            c.matricula = Dados->CPS1->field("MATRICULA").asString();
            contas.push_back(c);
        };
    }
    int conta(const QVariantMap& colunas = {})
    {
        QVariantMap c{{"ESPECIALIDADE", "1"}, {"PRINCIPAL", "10101012"}, {"IMPRESSO", "N"}, {"A_DATA", dia(QDate(2026, 3, 2))}};
        for (auto it = colunas.begin(); it != colunas.end(); ++it)
            c.insert(it.key(), it.value());
        return atendimento(c);
    }
    void item(int cps, const char* codigo, int medico, const char* cobrar = "S")
    {
        support::insertRow(db(), "CPS2", {{"CODIGOCPS2", cps}, {"CODIGOAMB", codigo}, {"A_MEDICOS", medico},
                                          {"QUANTIDADE", 1}, {"COBRAR", cobrar}, {"A_CODMOE", 1},
                                          {"DATA", dia(QDate(2026, 3, 2))}, {"HORA", QDateTime(QDate(1899, 12, 30), QTime(9, 0))}});
    }
    // Two professionals' items and one already billed on an individual fee guide.
    int tresItens()
    {
        const int cps = conta();
        item(cps, "10101012", 12);
        item(cps, "20202020", kMedico);
        item(cps, "30303030", kMedico, "H");
        return cps;
    }
    QString coluna1(int cps, const char* nome) { return coluna("CPS1", nome, "CODIGOCPS", cps).toString(); }

    std::vector<Conta> contas;
    bool falha = false;
};

TEST_F(CadCPSContaPadrao, OneItemOtherThanThePrincipalRefusesTheAccount)
{
    const int cps = conta({{"A_CID", "I10"}});
    item(cps, "20202020", kMedico);
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Error, "Impossivel Impressão de CPS\rCodigo Principal diferente de unico codigo cobrado");
    f.N1ContaPadro1()->trigger();
    dialogs.expect(ui::Error, "Impossivel Impressão de CPS\rCodigo Principal diferente de unico codigo cobrado");
    f.N7ContaSomenteCobranaPrpria1()->trigger();
    EXPECT_TRUE(contas.empty());
    EXPECT_EQ(coluna1(cps, "IMPRESSO"), "N");
}

// "12a" is no filter (the charged items, "H" left out); "12" keeps professional 12's items.
TEST_F(CadCPSContaPadrao, ProfessionalFilterCountsOnlyDigits)
{
    TCad_CPS& f = abreEm(tresItens());
    dialogs.expectInput("Código", "12a");
    f.N1ContaPadro1()->trigger();
    dialogs.expectInput("Código", "12");
    f.N1ContaPadro1()->trigger();
    ASSERT_EQ(contas.size(), 2u);
    EXPECT_EQ(contas[0].itens, (QStringList{"10101012", "20202020"}));
    EXPECT_EQ(contas[0].tipoCPS, "");
    EXPECT_EQ(contas[1].itens, QStringList{"10101012"});
    EXPECT_EQ(contas[1].tipoCPS, "CPS de Procedimento");
    // The record's items are the whole attendance again.
    EXPECT_EQ(Dados->CPS2->recordCount(), 3);
    EXPECT_FALSE(Dados->CPS1->controlsDisabled());
}

// Own charges only take every professional's charged items whatever the filter, and never
// say "CPS de Procedimento".
TEST_F(CadCPSContaPadrao, OwnChargesOnlyIgnoresTheFilter)
{
    TCad_CPS& f = abreEm(tresItens());
    db::exec(db(), "UPDATE CPS1 SET A_CID = 'I10'");
    Dados->CPS1->refresh();
    dialogs.expectInput("Código", "12");
    f.N7ContaSomenteCobranaPrpria1()->trigger();
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].itens, (QStringList{"10101012", "20202020"}));
    EXPECT_EQ(contas[0].tipoCPS, "");
}

// A stay's account is in its treatment periods: its standard account is the inpatient
// statement, not a refusal for the office items it has none of.
TEST_F(CadCPSContaPadrao, AStaysStandardAccountIsItsInpatientStatement)
{
    int internamentos = 0;
    QString arquivo = QStringLiteral("nenhum");
    Ganchos_CadCPS().ContaInternamentoSemDialogo = [&](RegistroAtendimento&, const QString& a) {
        ++internamentos;
        arquivo = a;
        return std::unique_ptr<report::Report>();
    };
    TCad_CPS& f = abreEm(conta({{"CODIGOPLA", 3}}));
    f.N1ContaPadro1()->trigger();
    dialogs.verify();
    EXPECT_EQ(internamentos, 1);
    EXPECT_TRUE(arquivo.isEmpty());
    EXPECT_TRUE(contas.empty());
    Ganchos_CadCPS().ContaInternamentoSemDialogo = nullptr;
}

struct CasoLembrete {
    QDate fim;
    bool pergunta;
};

class CadCPSContaLembrete : public CadCPSContaPadrao, public ::testing::WithParamInterface<CasoLembrete> {};

// The reminder fires inside the rule's period only; a Yes switches the item to "H" for good.
TEST_P(CadCPSContaLembrete, ReminderInsideTheRulesDates)
{
    const int cps = conta();
    item(cps, "10101012", kMedico);
    item(cps, "20202020", 12);
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 12}, {"A_NOME", "DR DOZE"}});
    support::insertRow(db(), "DEFPROF4", {{"A_MEDICOS", 12}, {"CONVENIO", kConvenio}, {"AMB", "S"}, {"EME", "N"},
                                          {"INICIO", dia(QDate(2026, 1, 1))}, {"FIM", dia(GetParam().fim)}});
    TCad_CPS& f = abreEm(cps);
    if (GetParam().pergunta)
        dialogs.expect(ui::Warning,
                       "Favor emitir Guia de Honorário Individual para o Profissinal abaixo:\rDR DOZE\rProcedimento: \r"
                       "Deseja trocar item da conta, para ser cobrando pelo Profissional?",
                       ui::Button::Yes);
    dialogs.expectInput("Código", "Todos");
    f.N1ContaPadro1()->trigger();
    dialogs.verify();
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].itens.size(), GetParam().pergunta ? 1 : 2);
    EXPECT_EQ(support::countRows(db(), "CPS2", "COBRAR = 'H'"), GetParam().pergunta ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Periodos, CadCPSContaLembrete,
                         ::testing::Values(CasoLembrete{QDate(2026, 3, 2), true}, CasoLembrete{QDate(2026, 3, 1), false}));

// The stamps are written once the account went out; the company is back after a failure.
TEST_F(CadCPSContaPadrao, StampsOnlyAfterAGoodPrintAndCompanyBackAfterAFailure)
{
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "CLINICA DO GRUPO"}});
    convenio({{"EMPRESA", 2}});
    const int cps = conta();
    item(cps, "10101012", kMedico);
    TCad_CPS& f = abreEm(cps);
    falha = true;
    EXPECT_THROW(f.N1ContaPadro1Click(f.N1ContaPadro1()), std::runtime_error);
    EXPECT_EQ(coluna1(cps, "IMPRESSO"), "N");
    EXPECT_TRUE(coluna1(cps, "DATAIMPRIMIU").isEmpty());
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
    falha = false;
    f.N1ContaPadro1()->trigger();
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].empresa, 2);
    EXPECT_EQ(coluna1(cps, "IMPRESSO"), QString::number(Dados->UsuarioLogado()));
    EXPECT_FALSE(coluna1(cps, "DATAIMPRIMIU").isEmpty());
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

// On a military installation the button prints "Conta Médica II" at once, every item of the
// attendance, and asks for the membership number first.
TEST_F(CadCPSContaPadrao, MilitaryButtonPrintsEveryItem)
{
    empresa({{"TIPOEMPRESA", "4"}});
    const int cps = tresItens();
    TCad_CPS& f = abreEm(cps);
    dialogs.expect(ui::Error, "Não é possivel a Impressão sem a Matricula\rFavor Preencher o Campo Matricula");
    f.BitBtn3->click();
    EXPECT_TRUE(contas.empty());
    db::exec(db(), "UPDATE CPS1 SET MATRICULA = '778899'");
    Dados->CPS1->refresh();
    dialogs.expectInput("Código", "Todos");
    f.BitBtn3->click();
    ASSERT_EQ(contas.size(), 1u);
    EXPECT_EQ(contas[0].itens.size(), 3);
    EXPECT_EQ(coluna1(cps, "IMPRESSO"), QString::number(Dados->UsuarioLogado()));
}

// The member number another workstation typed into the attendance open here is the one
// the accounts check and print, on the standard account and on "Conta Médica II".
TEST_F(CadCPSContaPadrao, MemberNumberTypedElsewhereIsPrinted)
{
    db::exec(db(), "UPDATE CONVENIO SET KCMATRICULA = '1'");
    db().defaultTransaction().commitRetaining();
    for (const bool militar : {false, true}) {
        SCOPED_TRACE(militar ? "Conta Médica II" : "Conta Padrão");
        contas.clear();
        if (militar)
            empresa({{"TIPOEMPRESA", "4"}});
        const int cps = conta({{"MATRICULA", ""}});
        item(cps, "10101012", kMedico);
        TCad_CPS& f = abreEm(cps);
        ASSERT_TRUE(Dados->CPS1->field("MATRICULA").asString().isEmpty());
        {
            auto outra = secondConnection();
            db::exec(*outra, "UPDATE CPS1 SET MATRICULA = '0099887766' WHERE CODIGOCPS = :C", {{"C", cps}});
            outra->defaultTransaction().commit();
        }
        if (militar)
            f.BitBtn3->click();
        else
            f.N1ContaPadro1()->trigger();
        dialogs.verify();
        ASSERT_EQ(contas.size(), 1u);
        EXPECT_EQ(contas[0].matricula, QStringLiteral("0099887766"));
    }
}

// The plan's required CID-10 and patient identity, and the specialty, stop the standard
// account and the military installation's button alike, before any account is made.
TEST_F(CadCPSContaPadrao, PlansRequiredFieldsAndTheSpecialtyRefuseBothAccounts)
{
    const struct {
        QVariantMap plano;
        QVariantMap atendimento;
        const char* mensagem;
    } casos[] = {
        {{{"KCA_CID", "1"}}, {}, "Você tem que preencheer o CID-10 para esse convênio\rPreenchimento Obrigatório"},
        {{{"PC_IDENTIDADE", "1"}}, {{"A_CID", "I10"}},
         "Você tem que preencheer o documento de identidade do paciente\rpara esse convênio Preenchimento Obrigatório"},
        {{}, {{"ESPECIALIDADE", QVariant()}},
         "Não é possivel a Impressão sem a Especialidade\rFavor Preencher o Campo Especialidade"},
    };
    for (const bool militar : {false, true}) {
        empresa({{"TIPOEMPRESA", militar ? "4" : "1"}});
        for (const auto& c : casos) {
            SCOPED_TRACE(std::string(c.mensagem) + (militar ? " (military)" : ""));
            convenio({{"KCA_CID", "0"}, {"PC_IDENTIDADE", "0"}});
            convenio(c.plano);
            const int cps = conta(c.atendimento);
            item(cps, "10101012", kMedico);
            TCad_CPS& f = abreEm(cps);
            dialogs.expect(ui::Error, QString::fromUtf8(c.mensagem));
            if (militar)
                f.BitBtn3->click();
            else
                f.N1ContaPadro1()->trigger();
            EXPECT_TRUE(contas.empty());
            TCad_CPS::Destroi();
        }
    }
}

TEST_F(CadCPSContaPadrao, TissAttendanceTypeRequiredBeforeTheMenu)
{
    convenio({{"KCTPATENDTISS", "1"}});
    TCad_CPS& f = abreEm(tresItens());
    dialogs.expect(ui::Error, "É obrigatório o Prenchimento do Campo \"Tipo Atendimento TISS\"!");
    f.BitBtn3->click();
    EXPECT_EQ(f.PageControl1->currentWidget(), f.Tela2());
}

TEST_F(CadCPSContaPadrao, RxAccountAndDiagnosisReportStampAfterThePrint)
{
    int rx = 0, laudo = 0;
    bool botaoDurante = true;
    Ganchos_CadCPS().AbreContaRX = [&](RegistroAtendimento&, bool) { ++rx; };
    const int cps = tresItens();
    TCad_CPS& f = abreEm(cps);
    Ganchos_CadCPS().AbreLaudoDiagnose = [&](RegistroAtendimento&, bool) {
        ++laudo;
        botaoDurante = f.BitBtn3->isEnabled();
    };
    f.N3ContaMdicaRX1()->trigger();
    EXPECT_EQ(rx, 1);
    EXPECT_EQ(coluna1(cps, "IMPRESSO"), QString::number(Dados->UsuarioLogado()));
    // A checked account keeps its totals: no recalculation before the report.
    db::exec(db(), "UPDATE CPS1 SET CONFERIDO = 'S'");
    Dados->CPS1->refresh();
    f.N10ContaMedicaII1()->trigger();
    EXPECT_EQ(laudo, 1);
    EXPECT_FALSE(botaoDurante);
    EXPECT_TRUE(f.BitBtn3->isEnabled());
    EXPECT_FALSE(Dados->CPS1->controlsDisabled());
}

}  // namespace
}  // namespace cadcpscontapadraotest

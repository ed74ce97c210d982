// The general search dialog by kind (SUS services and classifications of a procedure,
// postal codes by state and city) and the ethnicity picker.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "RegistroFixture.h"
#include "data/xDados.h"
#include "platform/db/DataSet.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/Modal.h"
#include "platform/ui/testing/EscolheNaLista.h"
#include "registry/xEtnia.h"
#include "registry/xPesquisa.h"

namespace registrotest {
namespace {

// Exercises the search dialog and the ethnicity picker against small seeded tables. Load sets the
// kind of search and, for services, its procedure; Pesquisa or the timer then runs the query with
// the text in w_Busca, and Codigo gives the chosen row as a number. Both dialogs are reached
// through a creating function and a global pointer, so the fixtures destroy them before the base
// tear-down. Modal runs are scripted: the answer is queued first and acts on the dialog when
// Modal::exec runs it.
const QString kProcedimento = QStringLiteral("0301010072");
const QString kAntigo = QStringLiteral("0301010080");

class PesquisaTest : public RegistroTest {
protected:
    void preparaBanco() override
    {
        auto liga = [this](const QString& procedimento, const char* servico, const char* competencia) {
            linha("RL_PROCEDIMENTO_SERVICO",
                  {{"CO_PROCEDIMENTO", procedimento}, {"CO_SERVICO", servico}, {"DT_COMPETENCIA", competencia}});
        };
        // Service 135 is linked at both competences, 136 only at 202001 and 137 only at 201901, so
        // a search at the newest competence must give 135 and 136 and leave 137 out.
        liga(kProcedimento, "135", "202001");
        liga(kProcedimento, "135", "201901");
        liga(kProcedimento, "136", "202001");
        liga(kProcedimento, "137", "201901");
        liga(kAntigo, "140", "201901");
        auto servico = [this](const char* codigo, const char* nome, const char* competencia) {
            linha("TB_SERVICO", {{"CO_SERVICO", codigo}, {"NO_SERVICO", nome}, {"DT_COMPETENCIA", competencia}});
        };
        servico("135", "ATENCAO PSICOSSOCIAL", "202001");
        // The same service has another name at the older competence, so the name returned shows
        // which row was joined.
        servico("135", "ATENCAO PSICOSSOCIAL ANTIGA", "201901");
        servico("136", "SERVICO DE REABILITACAO", "202001");
        servico("137", "SERVICO EXTINTO", "201901");
        servico("140", "SERVICO DE 2019", "201901");
        auto classe = [this](const char* codigoServico, const char* codigo, const char* nome) {
            linha("TB_SERVICO_CLASSIFICACAO", {{"CO_SERVICO", codigoServico}, {"CO_CLASSIFICACAO", codigo}, {"NO_CLASSIFICACAO", nome}});
        };
        classe("135", "001", "CLASSE A");
        classe("135", "002", "CLASSE B");
        // Code 001 exists under both services of the procedure, so it would be listed twice if
        // repeated classifications were not merged.
        classe("136", "001", "CLASSE A");
        classe("140", "009", "CLASSE DE OUTRO");
    }
    void TearDown() override
    {
        DestroiPesquisa();
        DestroiEtnia();
        RegistroTest::TearDown();
    }

    // Tests call this again for every step and count on getting the same dialog, with the kind and
    // text set earlier.
    static TPesquisa& p() { return *CriaPesquisa(); }
    static QStringList lista(const char* campo)
    {
        QStringList c = dadostest::coluna(*Pesquisa->qPesquisa, QLatin1String(campo));
        // Sorting makes the expected lists independent of the order of the query.
        c.sort();
        return c;
    }
};

TEST_F(PesquisaTest, tipoUmSoACompetenciaMaisRecente)
{
    p().Load(1, kProcedimento);
    EXPECT_EQ(p().Tipo, 1);
    EXPECT_EQ(lista("CODIGO"), (QStringList{"135", "136"}));
    EXPECT_EQ(lista("NO_SERVICO"), (QStringList{"ATENCAO PSICOSSOCIAL", "SERVICO DE REABILITACAO"}));
    p().w_Busca->setText("REABIL");
    p().Pesquisa();
    EXPECT_EQ(lista("CODIGO"), QStringList{"136"});

    // Links at older competences only: nothing.
    p().Load(1, kAntigo);
    // 201901 is the newest link this procedure has, yet it does not count: the newest competence
    // is not chosen per procedure.
    EXPECT_TRUE(p().qPesquisa->isEmpty());
}

// What the user types in the search box is searched in capitals, as the tables store it.
TEST_F(PesquisaTest, oQueSeDigitaNaBuscaFicaEmMaiusculas)
{
    p().Load(1, kProcedimento);
    // Real key events are sent here, because the capitals are expected from typing, one character
    // at a time.
    QTest::keyClicks(p().w_Busca, "reabil");
    EXPECT_EQ(p().w_Busca->text(), "REABIL");
    p().Pesquisa();
    EXPECT_EQ(lista("CODIGO"), QStringList{"136"});
}

TEST_F(PesquisaTest, tipoDoisFiltradoMostraCadaClassificacaoUmaVez)
{
    p().Load(2, kProcedimento);
    EXPECT_EQ(lista("CODIGO"), (QStringList{"001", "002"}));
    p().w_Busca->setText("CLASSE");
    // The timer's handler is called directly, so the delayed search runs without waiting for real
    // time to pass.
    for (int i = 0; i < 11; ++i)
        p().TempoTimer();
    EXPECT_EQ(lista("NO_CLASSIFICACAO"), (QStringList{"CLASSE A", "CLASSE B"}));
    p().qPesquisa->locate("CODIGO", "002");
    // The code is read as an integer, so "002" loses its zeros and gives 2.
    EXPECT_EQ(p().Codigo(), 2);
}

class PesquisaCEPTipoTest : public PesquisaTest {
protected:
    void SetUp() override
    {
        PesquisaTest::SetUp();
        linhaCEP("LOG_FAIXA_UF", {{"UFE_SG", "BA"}, {"UFE_NO", "BAHIA"}});
        linhaCEP("LOG_FAIXA_UF", {{"UFE_SG", "SP"}, {"UFE_NO", "SAO PAULO"}});
        linhaCEP("LOG_LOCALIDADE", {{"LOC_NO", "SALVADOR"}, {"UFE_SG", "BA"}});
        linhaCEP("LOG_LOCALIDADE", {{"LOC_NO", "LAURO DE FREITAS"}, {"UFE_SG", "BA"}});
        // The city list keeps the accent, while the CEP row below stores SAO PAULO without it, so
        // the chosen name must lose its accents before it is compared.
        linhaCEP("LOG_LOCALIDADE", {{"LOC_NO", "SÃO PAULO"}, {"UFE_SG", "SP"}});
        auto cep = [this](const char* uf, const char* cidade, const char* rua, const char* codigo) {
            linhaCEP("CEP", {{"UFE_SG", uf}, {"LOC_NO", cidade}, {"BAI_NO", "CENTRO"}, {"LOG_NO", rua}, {"CEP", codigo}});
        };
        cep("BA", "SALVADOR", "RUA CHILE", "40000000");
        cep("BA", "SALVADOR NORTE", "RUA UM", "40999000");
        cep("BA", "LAURO DE FREITAS", "RUA DOIS", "42700000");
        cep("SP", "SAO PAULO", "PRACA DA SE", "01001000");
    }
};

TEST_F(PesquisaCEPTipoTest, primeiraVezAsCidadesQueContemAdaEmpresa)
{
    p().Load(3);
    // Before a city is chosen the match is by content, so SALVADOR also brings SALVADOR NORTE.
    EXPECT_EQ(lista("CEP"), (QStringList{"40000000", "40999000"}));
    modal.answer<TPesquisa>([](TPesquisa& d) {
        EXPECT_TRUE(d.PanelCEP->isVisibleTo(&d));
        EXPECT_EQ(d.ComboBox1->currentText(), "BA");
        EXPECT_EQ(d.ComboBox2->currentText(), "SALVADOR");
        // The button compares the whole city name, which drops SALVADOR NORTE and its code
        // 40999000.
        d.Buscar->click();
        EXPECT_EQ(lista("CEP"), QStringList{"40000000"});
        // Shown with the postal-code mask, read as a whole number.
        EXPECT_EQ(d.qPesquisa->field("CEP").displayText(), "40.000-000");
        d.BitBtn1->click();
    });
    // The modal result tells how the dialog was left: 1 for BitBtn1, 2 for the Escape key and 3
    // for BitBtn2.
    EXPECT_EQ(ui::Modal::exec(p()), 1);
    EXPECT_EQ(p().Codigo(), 40000000);
}

TEST_F(PesquisaCEPTipoTest, cidadeAcentuadaBuscaSemAcentos)
{
    p().Load(3);
    modal.answer<TPesquisa>([](TPesquisa& d) {
        d.ComboBox1->setCurrentIndex(d.ComboBox1->findText("SP"));
        d.ComboBox2->setCurrentIndex(d.ComboBox2->findText("SÃO PAULO"));
        d.Buscar->click();
        EXPECT_EQ(lista("CEP"), QStringList{"01001000"});
        QTest::keyClick(d.w_Busca, Qt::Key_Escape);
    });
    EXPECT_EQ(ui::Modal::exec(p()), 2);
}

TEST_F(PesquisaTest, okNaGradeVaziaDaUmECodigoZero)
{
    p().Load(1, QStringLiteral("9999999999"));
    modal.answer<TPesquisa>([](TPesquisa& d) {
        EXPECT_FALSE(d.PanelCEP->isVisibleTo(&d));
        d.BitBtn1->click();
    });
    EXPECT_EQ(ui::Modal::exec(p()), 1);
    // With no current row the code is 0 rather than an error, so a result of 1 alone does not
    // prove that something was chosen.
    EXPECT_EQ(p().Codigo(), 0);
    modal.answer<TPesquisa>([](TPesquisa& d) { d.BitBtn2->click(); });
    EXPECT_EQ(ui::Modal::exec(p()), 3);
}

class EtniaTest : public RegistroTest {
protected:
    void SetUp() override
    {
        RegistroTest::SetUp();
        linha("ETNIA", {{"ETNIA_ID", "0002"}, {"NOME", "AIKANA"}});
        // Inserted after AIKANA but expected first in the list, which shows that the picker orders
        // by name.
        linha("ETNIA", {{"ETNIA_ID", "0001"}, {"NOME", "ACONA"}});
        paciente(5, "JOSE");
        Dados->FixaPaciente("5");
        // The picker writes into the current patient record, which must be in edit state; the
        // tear-down cancels that edit, so nothing is posted.
        Dados->Paciente->edit();
    }
    void TearDown() override
    {
        Dados->Paciente->cancel();
        DestroiEtnia();
        RegistroTest::TearDown();
    }
};

TEST_F(EtniaTest, escolherGravaOCodigoELimparEsvazia)
{
    modal.answer<TEtnia>([](TEtnia& e) {
        EXPECT_EQ(e.windowTitle(), "Escolha a Etnia");
        ASSERT_EQ(e.DBLookupComboBox1->count(), 2);
        EXPECT_EQ(e.DBLookupComboBox1->itemText(0), "ACONA");
        const int item = e.DBLookupComboBox1->findText("AIKANA");
        ui::testing::escolheNaLista(*e.DBLookupComboBox1, item);
        e.BitBtn1->click();
    });
    EXPECT_EQ(ui::Modal::exec(*CriaEtnia()), 1);
    EXPECT_EQ(Dados->Paciente->field("ETNIA").asString(), "0002");
    // Leaving the dialog closes its list query, and the next run must find it open again.
    EXPECT_FALSE(Etnia->Etnias->active());

    modal.answer<TEtnia>([](TEtnia& e) {
        EXPECT_TRUE(e.Etnias->active());
        e.Limpar->click();
        e.BitBtn1->click();
    });
    ui::Modal::exec(*CriaEtnia());
    EXPECT_TRUE(Dados->Paciente->field("ETNIA").asString().isEmpty());
}

}  // namespace
}  // namespace registrotest

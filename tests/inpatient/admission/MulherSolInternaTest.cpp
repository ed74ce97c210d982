// The obstetric data of an admission with its children, and the admission request with
// the plan's authorization guide.
#include <QDateTime>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "core/xSGBD.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xCad_SolInterna.h"
#include "inpatient/admission/xGuiaAutoriza2.h"
#include "inpatient/admission/xMulher.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/DBEdit.h"
#include "platform/ui/DBGrid.h"
#include "platform/ui/DBLookupComboBox.h"
#include "platform/ui/DBRadioGroup.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "platform/util/IniFile.h"

namespace mulhersolinternatest {
namespace {

// Checks the obstetric data window with its grid of children, and the admission request with the
// authorization guide it fills. The fixture places the shared Dados->CPS1 set on attendance 800,
// and the windows work from that position, since none of them is given an attendance number. It
// also points the global SGBD at a connections module that borrows the fixture's database, which
// the company switch needs. Windows shown modally are answered by callbacks registered on modal
// before the call that shows them.
class Internacao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        // UPDATE OR INSERT with MATCHING works whether or not the company row is already there.
        // Company 2 belongs to plan 2 through CONVENIO.EMPRESA, which is what makes the admission
        // request leave company 1.
        db::exec(db(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE) VALUES (1, 'HOSPITAL SAO LUCAS', "
                       "'ARACAJU') MATCHING (CODIGO)");
        db::exec(db(), "UPDATE OR INSERT INTO EMPRESAS (CODIGO, RAZAOSOCIAL, CIDADE) VALUES (2, 'CLINICA DO PLANO', "
                       "'ESTANCIA') MATCHING (CODIGO)");
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "UNIMED"}, {"TABHON", 5}, {"EMPRESA", 2}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA SOUZA"}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 2}, {"CODIGOPLA", 3}, {"CODIGO", 7}, {"A_CODIGO1", 7}, {"MEDRESP", 30},
                                          {"A_DATAFAT", QDateTime(QDate(2025, 3, 12), QTime())}});
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 801}, {"CODIGOPAC", 71}, {"CONVENIO", 2}});
        // FILHOS.CODIGOPAC holds an attendance number here, not a patient's: 801 is another
        // attendance of the same patient 71, so this child must not show up under 800.
        support::insertRow(db(), "FILHOS", {{"INDICE", 50}, {"CODIGOPAC", 801}, {"NOME", "OUTRO"}});
        // The companies were written by direct SQL, so the shared set is reopened to read them.
        Dados->Empresas->close();
        Dados->Empresas->open();
        ASSERT_TRUE(Dados->PosicionaNaChave(*Dados->CPS1, 800));
        // The company switch reads the user's settings through the connections module.
        TSGBD::Opcoes opcoes;
        opcoes.pastaPrograma = dir().path();
        opcoes.instalaControleDeErro = false;
        conexoes_ = std::make_unique<TSGBD>(opcoes);
        SGBD = conexoes_.get();
        // The module only borrows the database and its transaction; both stay the fixture's.
        SGBD->Fatura = &db();
        SGBD->TransFatura = &db().defaultTransaction();
    }
    void TearDown() override
    {
        // The borrowed pointers are cleared before the module is destroyed, and the base fixture,
        // which provides the database, is torn down last.
        SGBD->Fatura = nullptr;
        SGBD->TransFatura = nullptr;
        conexoes_.reset();
        dadostest::DadosTest::TearDown();
    }
    // Owns the module for the length of one test; SGBD merely points at it.
    std::unique_ptr<TSGBD> conexoes_;
    ui::testing::ScriptedModal modal;
};

TEST_F(Internacao, semFilhosGradeVaziaEDigitarCriaOFilhoDoAtendimento)
{
    TInfoInternaMulher& m = InfoInternaMulher();
    m.AbreFilhos();
    // Empty although child 50 exists, because that one hangs on attendance 801.
    EXPECT_TRUE(m.Filhos->isEmpty());
    // Typed into the grid: Down on the empty grid opens the first row.
    m.DBGrid1->setFocus();
    QTest::keyClick(m.DBGrid1, Qt::Key_Down);
    ASSERT_EQ(m.Filhos->state(), db::State::Insert);
    QAbstractItemModel* grade = m.DBGrid1->model();
    ASSERT_TRUE(grade->setData(grade->index(0, 0), "RN DE LUCIA"));
    ASSERT_TRUE(grade->setData(grade->index(0, 1), "F"));
    // The test typed only the name and the F. The attendance number, the user, the time and INDICE
    // counted by the query below must be filled in by the data set itself.
    m.Filhos->post();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM FILHOS WHERE CODIGOPAC = 800 AND NOME = 'RN DE LUCIA' "
                               "AND USER1 = 7 AND DATAUSER1 IS NOT NULL AND INDICE IS NOT NULL")
                  .toInt(),
              1);
    EXPECT_EQ(m.Filhos->recordCount(), 1);
    // A later change is stamped in USER2, apart from the USER1 of the insertion.
    m.Filhos->edit();
    m.Filhos->field("PESO").setValue(3.2);
    m.Filhos->post();
    EXPECT_EQ(db::scalar(db(), "SELECT USER2 FROM FILHOS WHERE CODIGOPAC = 800").toInt(), 7);
}

TEST_F(Internacao, concluirGravaAsColunasDoAtendimento)
{
    modal.answer<TInfoInternaMulher>([](TInfoInternaMulher& m) {
        EXPECT_TRUE(m.Filhos->isEmpty());
        // The index counts from 0 and the stored code from 1, so item 7 is expected as 8 in the
        // column.
        m.w_TipoInternacao->setItemIndex(7);   // "Parto cesário"
        m.w_QuantVivos->setText("1");
        // QLineEdit emits editingFinished on Enter or loss of focus, not on setText, so the test
        // emits it by hand.
        m.w_QuantVivos->editingFinished();
        m.BotaoConcluir->click();
    });
    MostraInfoInternaMulher();
    EXPECT_EQ(Dados->CPS1->state(), db::State::Browse);
    Dados->CPS1->transaction()->commitRetaining();
    // In SQL, joining with a null gives null, so the text 8/1 appears only if both columns were
    // stored.
    EXPECT_EQ(db::scalar(db(), "SELECT TIPOINTERNAOBSTR || '/' || QUANTNASCVIVOS FROM CPS1 WHERE CODIGOCPS = 800")
                  .toString(),
              "8/1");
}

TEST_F(Internacao, nomesDosProcedimentosESuasVirgulas)
{
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 1}, {"TABELA", 5}, {"A_CODAMB", "31309127"},
                                          {"A_NOME", "CESARIANA"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 2}, {"TABELA", 5}, {"A_CODAMB", "31309135"},
                                          {"A_NOME", "LAQUEADURA"}});
    support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 3}, {"TABELA", 9}, {"A_CODAMB", "99999999"},
                                          {"A_NOME", "DE OUTRA TABELA"}});
    // A name counts only if its code is in table 5. An unknown first code still leaves its comma,
    // giving ", LAQUEADURA", while an unknown code in the middle leaves no gap. The code of table
    // 9 gives an empty text.
    const struct {
        QStringList codigos;
        const char* nomes;
    } casos[] = {
        {{"31309127", "31309135", ""}, "CESARIANA, LAQUEADURA"},
        {{"00000000", "31309135", ""}, ", LAQUEADURA"},   // only the second known
        {{"31309127", "00000000", "31309135"}, "CESARIANA, LAQUEADURA"},
        {{"99999999", "", ""}, ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NomesGuiaAutorizacao(5, c.codigos), QString::fromLatin1(c.nomes)) << c.codigos.join('|').toStdString();
    // The eight digits are split 2, 2, 3 and 1, so 31309127 becomes 31.30.912-7, with five spaces
    // between codes.
    EXPECT_EQ(CodigosGuiaAutorizacao({"31309127", "31309135"}), "31.30.912-7     31.30.913-5");
}

TEST_F(Internacao, tituloConfiguradoEDaProrrogacao)
{
    EXPECT_EQ(TituloGuiaAutorizacao(false), QString::fromUtf8("GUIA DE AUTORIZAÇÃO PARA INTERNAÇÃO"));
    EXPECT_EQ(TituloGuiaAutorizacao(true), QString::fromUtf8("GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO DE INTERNAÇÃO"));
    // A configured title replaces both standard ones, so the extension loses its own wording too.
    IniConfig->writeString("autorizacao", "titulo", "GUIA UNIMED");
    EXPECT_EQ(TituloGuiaAutorizacao(false), "GUIA UNIMED");
    EXPECT_EQ(TituloGuiaAutorizacao(true), "GUIA UNIMED");
}

TEST_F(Internacao, guiaDoDialogoComCidDesconhecidoESemProfissional)
{
    support::insertRow(db(), "CID", {{"CID10", "O82"}, {"DESCR", "PARTO POR CESARIANA"}});
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA ANA"}, {"A_CREMEB", "1234"},
                                         {"UFCREMEB", "SE"}, {"ATIVO", "S"}, {"INTER", "S"}});
    // Closed so that the search does not go on with rows read before doctor 30 was inserted.
    Dados->PesquisaMed->close();
    TCad_SolInterna& s = SolInterna();
    // Z99 is not in the CID table, so the guide shows neither the code nor a description.
    s.w_CID->setText("Z99");
    s.w_Diarias->setText("3");
    s.w_Historico->setPlainText("Gestante a termo\nBolsa rota");
    TGuiaAutoriza2& g = s.PreencheGuia();
    EXPECT_EQ(g.w_CID->caption, "");
    EXPECT_EQ(g.w_Diagnostico->caption, "");
    EXPECT_EQ(g.w_Medico->caption, "");   // nobody chosen: both lines empty
    EXPECT_EQ(g.w_CRM->caption, "");
    EXPECT_EQ(g.w_XInternacao->caption, "x");
    EXPECT_EQ(g.w_Diarias->caption, "3");
    EXPECT_TRUE(g.document().texts().join('\n').contains("Bolsa rota"));

    // The same dialog and guide are filled a second time, so each value must be overwritten: the x
    // has to leave the admission box when it enters the extension box.
    s.w_CID->setText("O82");
    s.w_Prorrogacao->setChecked(true);
    s.w_CodMedico->setText("30");
    s.w_CodMedico->editingFinished();
    s.PreencheGuia();
    EXPECT_EQ(g.w_CID->caption, "O82");
    EXPECT_EQ(g.w_Diagnostico->caption, "PARTO POR CESARIANA");
    EXPECT_EQ(g.w_Medico->caption, "DRA ANA");
    EXPECT_EQ(g.w_CRM->caption, "1234 / SE");
    EXPECT_EQ(g.w_XProrrogacao->caption, "x");
    EXPECT_EQ(g.w_XInternacao->caption, "");
    EXPECT_EQ(g.w_Titulo->caption, QString::fromUtf8("GUIA DE AUTORIZAÇÃO PARA PRORROGAÇÃO DE INTERNAÇÃO"));
}

TEST_F(Internacao, empresaVoltaParaUmDepoisDeUmaImpressaoQueFalha)
{
    int empresaNoDialogo = 0;
    modal.answer<TCad_SolInterna>([&empresaNoDialogo](TCad_SolInterna&) {
        empresaNoDialogo = Dados->Empresas->field("CODIGO").asInteger();
        // Dropping a table that does not exist raises an error while the dialog is open, so the
        // exception has to pass through MostraSolInterna.
        db::exec(*Dados->conexoes().Fatura, "DROP TABLE NAO_EXISTE");   // a failing print
    });
    EXPECT_ANY_THROW(MostraSolInterna());
    // Company 2 was current during the dialog, and 1 is back although the call ended in an
    // exception.
    EXPECT_EQ(empresaNoDialogo, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

}  // namespace
}  // namespace mulhersolinternatest

// The admission note's lookups, its allergies and images tabs, the "AIH" button and the
// signature picture of its print.
#include <QBuffer>
#include <QImage>
#include <QMdiArea>
#include <QPushButton>
#include <QTabWidget>

#include "core/xParametros.h"
#include "core/xPrograma.h"
#include "core/xSGBD.h"
#include "data/consulta/pickers/xConsultaCID.h"
#include "data/consulta/xConsultaProc.h"
#include "data/xBancoImagensQuadro.h"
#include "data/xDados.h"
#include "ParametrosNoTeste.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "fixtures/dados/DadosFixture.h"
#include "inpatient/admission/xCad_AdmissaoM.h"
#include "inpatient/admission/xGanchosAdmissao.h"
#include "inpatient/admission/xRelAdmissaoMedica.h"
#include "platform/db/Statement.h"
#include "platform/report/Picture.h"
#include "platform/ui/testing/ScriptedDialogs.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace abasadmissaotest {
namespace {

// Opens the admission note window on attendance 800 and works its lookups, tabs, AIH button and
// signature picture. Setup logs a user in and seeds a SUS attendance of patient 71 whose note was
// written by user 7. janela() opens the window and returns its single instance, so extra rows,
// parameters and hooks are put in place before it is called. Pickers and messages are answered by
// scripts queued ahead of the click that raises them. Images live in a second database, created
// only by the tests that ask for it.
class AbasAdmissao : public dadostest::DadosTest {
protected:
    void SetUp() override
    {
        dadostest::DadosTest::SetUp();
        entra();
        support::insertRow(db(), "TABELAHON", {{"NUMERO", 10}, {"DESCRICAO", "SIGTAP"}, {"TIPO", "H"}});
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 1}, {"A_NOME", "SUS"}, {"FROMCONVENIO", 10},
                                              {"TABHON", 10}, {"TABTAXA", 10}});
        // This second plan has no price tables. It serves as the current row that the procedure
        // lookup must give back.
        support::insertRow(db(), "CONVENIO", {{"CONVENIO", 2}, {"A_NOME", "PARTICULAR"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 71}, {"A_NOME", "LUCIA"}, {"SEXO", "F"}});
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 72}, {"A_NOME", "PEDRO"}, {"SEXO", "M"}});
        // The principal procedure is stored in two parts, group 03 and code 03030600, which the
        // AIH test expects joined as 0303030600.
        support::insertRow(db(), "CPS1", {{"CODIGOCPS", 800}, {"CODIGOPAC", 71}, {"CONVENIO", 1}, {"A_CID", "I10"},
                                          {"GRUPOSUS", "03"}, {"PRINCIPAL", "03030600"}});
        support::insertRow(db(), "CID", {{"CID10", "I10"}, {"DESCR", "HIPERTENSAO ESSENCIAL"}});
        support::insertRow(db(), "CID", {{"CID10", "J18"}, {"DESCR", "PNEUMONIA"}});
        // The service code is left to the database, so the lookup test has to read it back by
        // A_CODAMB.
        support::insertRow(db(), "SERVICOS", {{"A_NOME", "TRATAMENTO DE PNEUMONIA"}, {"GRUPOSUS", "03"},
                                              {"A_CODAMB", "03030140"}, {"TABELA", 10}});
        // User 7 is the one logged in, so the author rule lets the tests change this note.
        support::insertRow(db(), "ADMISSAOMEDICA", {{"CODIGOCPS", 800}, {"CID", "I10"}, {"USER1", 7},
                                                    {"DATA", QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
                                                    {"HISTORICO", "Dispneia ha dois dias"}, {"RPD", "RX com infiltrado"}});
    }
    void TearDown() override
    {
        DestroiConsultaCID();
        DestroiConsultaProc();
        // The hooks are global and hold lambdas that refer to locals of a test. Emptying them
        // keeps a later test from calling into variables that no longer exist.
        AbreAihpROCAdmissao() = {};
        FabricaBancoImagensQuadro() = {};
        dadostest::DadosTest::TearDown();
    }
    TCad_Admissao& janela()
    {
        TCad_Admissao::Abre(area, 800);
        return *TCad_Admissao::Instancia();
    }
    // A fresh images database, as the image bank keeps it.
    db::Database& imagens()
    {
        // The database is built on the first call and reused afterwards, so rows inserted by a
        // test and the code reading them share one connection.
        if (!imagens_) {
            const QString caminho = dir().filePath(QStringLiteral("imagens.fdb"));
            // The file has to exist before a connection is pointed at it.
            support::copyTemplate(support::schemaFolder(QStringLiteral("images")), caminho);
            imagens_ = std::make_unique<db::Database>(QStringLiteral("IMAGENS"));
            imagens_->setDatabaseName(caminho);
        }
        return *imagens_;
    }

    QMdiArea area;
    ui::testing::ScriptedDialogs dialogs;
    ui::testing::ScriptedModal modal;
    std::unique_ptr<db::Database> imagens_;
};

TEST_F(AbasAdmissao, buscasSoEmEdicaoEscrevemCidEPrincipal)
{
    TCad_Admissao& j = janela();
    // The note opens for browsing, where the lookups are off. change() puts the dataset into edit
    // and turns them on.
    EXPECT_FALSE(j.BuscaPrincipal->isEnabled());
    EXPECT_FALSE(j.BuscaCID->isEnabled());
    j.change();
    ASSERT_EQ(j.Admissao->state(), db::State::Edit);
    EXPECT_TRUE(j.BuscaPrincipal->isEnabled());
    EXPECT_TRUE(j.BuscaCID->isEnabled());

    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        f.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        f.w_Busca->setText("J18");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    j.BuscaCID->click();
    EXPECT_EQ(j.Admissao->field("CID").asString(), "J18");

    const int servico =
        db::scalar(db(), "SELECT CODIGOSERV FROM SERVICOS WHERE A_CODAMB = '03030140'").toInt();
    Dados->Convenio->open();
    // The shared plan dataset is parked on plan 2, although the attendance uses plan 1. Any move
    // made by the lookup and not undone would show in the check after it.
    ASSERT_TRUE(Dados->Convenio->locate("CONVENIO", 2));
    modal.answer<TConsultaProc>([servico](TConsultaProc& f) {
        EXPECT_TRUE(f.Query1->locate("CODIGOSERV", servico));
        f.BitBtn1Click();
    });
    j.BuscaPrincipal->click();
    // The field takes the SUS group followed by the service code: 03 and 03030140 give 0303030140.
    EXPECT_EQ(j.Admissao->field("PRINCIPAL").asString(), "0303030140");
    EXPECT_EQ(Dados->Convenio->field("CONVENIO").asInteger(), 2);   // the shared plan put back
    j.Confirmar->click();
    // Reading both columns from the table shows that confirming stored them. The table holds a
    // single note, so no filter is needed.
    EXPECT_EQ(db::scalar(db(), "SELECT CID || PRINCIPAL FROM ADMISSAOMEDICA").toString(), "J180303030140");
}

TEST_F(AbasAdmissao, cidPelaBuscaNumaNotaNavegadaPassaPelaRegraDoAutor)
{
    // The author changes before the window opens, so the note is loaded as someone else's while
    // the login stays with user 7.
    db::exec(db(), "UPDATE ADMISSAOMEDICA SET USER1 = 1");
    support::insertRow(db(), "USUARIOS", {{"CODIGO", 1}, {"A_NOME", "ADMINISTRADOR"}});
    TCad_Admissao& j = janela();
    modal.answer<TConsultaCID>([](TConsultaCID& f) {
        f.PageControl1->setCurrentIndex(TConsultaCID::Geral);
        f.w_Busca->setText("J18");
        f.Pesquisa();
        f.BitBtn1->click();
    });
    // The refusal names both people, the current user first and then the author, which is why user
    // 1 needs a row in USUARIOS.
    dialogs.expect(ui::Information, QString::fromUtf8("Atenção! Esse Registro não foi feito por você MARIA OPERADORA\r"
                                                      "Esse Registro foi feito pelo usuário ADMINISTRADOR\r"
                                                      "Impossivel Alterar"));
    // The handler is called directly because the button is disabled while browsing, and clicking a
    // disabled button does nothing.
    j.BuscaCIDClick();
    EXPECT_EQ(j.Admissao->state(), db::State::Browse);
    // The code chosen in the picker was J18, so I10 shows that the refusal left the note as it
    // was.
    EXPECT_EQ(j.Admissao->field("CID").asString(), "I10");
}

TEST_F(AbasAdmissao, alergiasDoPacienteDaNota)
{
    // Substances sit in the stock database and allergies in the main one, so NOMEPRINCIPIO has to
    // be resolved across two connections.
    support::insertRow(*Dados->conexoes().Almoxa, "SUBSTANCIAS", {{"SUB_CODIX", 44}, {"SUB_DESC", "DIPIRONA"}});
    support::insertRow(*Dados->conexoes().Almoxa, "SUBSTANCIAS", {{"SUB_CODIX", 45}, {"SUB_DESC", "PENICILINA"}});
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", 71}, {"PRINCIPIO", 44}, {"DESCRICAO", "urticaria"}});
    // The other patient's allergy must never be listed, which makes the count of one below
    // meaningful.
    support::insertRow(db(), "PACIENTEALERGIA", {{"CODIGOPAC", 72}, {"PRINCIPIO", 45}});
    TCad_Admissao& j = janela();
    j.Fichas->setCurrentWidget(j.TabAlergias);
    ASSERT_EQ(j.Alergias->recordCount(), 1);
    EXPECT_EQ(j.Alergias->field("NOMEPRINCIPIO").asString(), "DIPIRONA");

    j.Alergias->append();
    // The new row gets its patient from the note. The test fills in only the substance, and the
    // row still has to count for patient 71.
    EXPECT_EQ(j.Alergias->field("CODIGOPAC").asInteger(), 71);
    j.Alergias->field("PRINCIPIO").setValue(45);
    j.Alergias->post();
    EXPECT_EQ(support::countRows(db(), "PACIENTEALERGIA", "CODIGOPAC = 71"), 2);
    EXPECT_EQ(j.Alergias->recordCount(), 2);
    // After posting, the current row is the new one, and its name follows from code 45.
    EXPECT_EQ(j.Alergias->field("NOMEPRINCIPIO").asString(), "PENICILINA");
}

TEST_F(AbasAdmissao, aihDesabilitadaSemEditor)
{
    // No hook is installed here, so there is nothing to open and the button stays disabled.
    EXPECT_FALSE(janela().AIH->isEnabled());
}

TEST_F(AbasAdmissao, aihAbertaComOsTextosDaNota)
{
    std::vector<AberturaAIHAdmissao> aberturas;
    // The hook stands in for the AIH editor and records what it is given. It is installed before
    // the window opens, since the button is enabled only when an editor exists.
    AbreAihpROCAdmissao() = [&aberturas](QMdiArea*, const AberturaAIHAdmissao& a) { aberturas.push_back(a); };
    // Both parameters are on here. The test that leaves them out expects an editable CID and no
    // requested procedure.
    const admissaotest::ParametrosNoTeste p({{"CIDPROCAIH", "S"}, {"InstPreencheSolicitadoAIH", "S"}});
    TCad_Admissao& j = janela();
    ASSERT_TRUE(j.AIH->isEnabled());
    j.AIH->click();
    // The size is asserted so that the indexed reads below cannot run past an empty list.
    ASSERT_EQ(aberturas.size(), 1u);
    EXPECT_EQ(aberturas[0].codigocps, 800);
    EXPECT_EQ(aberturas[0].historico, "Dispneia ha dois dias");
    EXPECT_EQ(aberturas[0].resultados, "RX com infiltrado");
    EXPECT_TRUE(aberturas[0].cidSomenteLeitura);
    // The requested procedure was empty, so it is filled from the attendance: group 03 and
    // principal 03030600.
    EXPECT_EQ(db::scalar(db(), "SELECT SOLICITADO1 FROM CPS1 WHERE CODIGOCPS = 800").toString(), "0303030600");

    // A requested procedure already there stays.
    db::exec(db(), "UPDATE CPS1 SET SOLICITADO1 = '0303030140' WHERE CODIGOCPS = 800");
    j.AIH->click();
    EXPECT_EQ(db::scalar(db(), "SELECT SOLICITADO1 FROM CPS1 WHERE CODIGOCPS = 800").toString(), "0303030140");
}

TEST_F(AbasAdmissao, semAParametrizacaoOSolicitadoNaoMuda)
{
    AbreAihpROCAdmissao() = [](QMdiArea*, const AberturaAIHAdmissao& a) { EXPECT_FALSE(a.cidSomenteLeitura); };
    TCad_Admissao& j = janela();
    j.AIH->click();
    // The column was never seeded, and a null after the click shows that nothing was written.
    EXPECT_TRUE(db::scalar(db(), "SELECT SOLICITADO1 FROM CPS1 WHERE CODIGOCPS = 800").isNull());
}

TEST_F(AbasAdmissao, imagensDoProntuarioEDoAtendimento)
{
    db::Database& banco = imagens();
    // Only the first two types belong to attendance 800. The patient's own images and those of
    // attendance 801 must stay out, although the four are stored together.
    for (const char* tipo : {"prontuario800", "cps800", "paciente71", "cps801"})
        support::insertRow(banco, "IMAGENS", {{"TIPO", tipo}, {"NOME", tipo}, {"DATA", QDateTime::currentDateTime()}});
    FabricaBancoImagensQuadro() = [&banco](QWidget* pai) {
        // The board is created under the given parent, which owns it. Its dataset is pointed at
        // the test's database and transaction before the window opens it.
        auto* q = new BancoImagensQuadro(pai);
        q->Imag->setDatabase(&banco);
        q->Imag->setTransaction(&banco.defaultTransaction());
        return q;
    };
    TCad_Admissao& j = janela();
    j.Fichas->setCurrentWidget(j.Imagens);
    ASSERT_TRUE(j.Imagens->Imag->active());
    QStringList tipos;
    for (j.Imagens->Imag->first(); !j.Imagens->Imag->eof(); j.Imagens->Imag->next())
        tipos << j.Imagens->Imag->field("TIPO").asString();
    // Sorting leaves the order of the rows out of the check.
    tipos.sort();
    EXPECT_EQ(tipos, (QStringList{"cps800", "prontuario800"}));
}

TEST_F(AbasAdmissao, rubricaDoAutorNaImpressaoSoComOSim)
{
    db::Database& banco = imagens();
    support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", 30}, {"A_NOME", "DRA ANA"}, {"A_CREMEB", "1234"},
                                         {"UFCREMEB", "BA"}});
    // The signature is found in steps: user 7 points to professional 30, whose picture is stored
    // under the type medicos30 with the name RUBRICA.
    db::exec(db(), "UPDATE USUARIOS SET MEDICO = 30 WHERE CODIGO = 7");
    // The size of 40 by 20 is how the test recognises this picture when it comes back.
    QImage figura(40, 20, QImage::Format_RGB32);
    figura.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    figura.save(&buffer, "PNG");
    support::insertRow(banco, "IMAGENS", {{"TIPO", "medicos30"}, {"NOME", "RUBRICA"}, {"IMAGEM", bytes},
                                          {"DATA", QDateTime::currentDateTime()}});
    TSGBD::Opcoes opcoes;
    opcoes.pastaPrograma = dir().path();
    opcoes.instalaControleDeErro = false;
    auto conexoes = std::make_unique<TSGBD>(opcoes);
    SGBD = conexoes.get();
    // The connection object's own pointers are kept so that they can be put back before it is
    // destroyed. In between, the signature is read from the test's image database.
    db::Database* antes = SGBD->Imagens;
    db::Transaction* antesT = SGBD->TransImagens;
    SGBD->Imagens = &banco;
    SGBD->TransImagens = &banco.defaultTransaction();

    const QImage rubrica = RubricaDoAutorAdmissao(7);
    EXPECT_EQ(rubrica.size(), QSize(40, 20));
    std::unique_ptr<TRelAdmissaoMedica> rel = RelAdmissaoDoAtendimento(800);
    ASSERT_TRUE(rel);
    EXPECT_TRUE(rel->Assinatura->enabled);
    // The signature is drawn in its own proportions, not stretched to fill the frame.
    EXPECT_FALSE(rel->Assinatura->stretch);
    EXPECT_TRUE(RubricaDoAutorAdmissao(8).isNull());   // a user without a professional

    SGBD->Imagens = antes;
    SGBD->TransImagens = antesT;
    conexoes.reset();
}

}  // namespace
}  // namespace abasadmissaotest

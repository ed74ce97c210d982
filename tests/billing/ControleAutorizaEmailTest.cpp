// The request documents of the authorization panel: the plain guide, the TISS guides
// through their owners' stand-ins, and the e-mail of one of them to the plan's
// authorization contact against the loopback SMTP peer.
#include <QCheckBox>
#include <QPushButton>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "billing/autorizacao/xControleAutoriza.h"
#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/SmtpPeer.h"
#include "platform/db/DataSet.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/ScriptedModal.h"

namespace {

// Drives TControleAutoriza over one request, number 80, with a single exam, and checks what is
// shown, printed or mailed for it. A test sets the plan's rule, contact and SMTP address, builds
// the panel with painel() and calls EnviaSolicitacaoEmail() with the number of a document. The
// rule is looked at first, then the contact, and only then is a PDF made and sent. TMPDIR points
// to a directory of the fixture, so a PDF left behind by a send can be found.
class ControleAutorizaEmail : public dadostest::ProgramaTest {
protected:
    ControleAutorizaEmail() : ProgramaTest(1) {}

    void SetUp() override
    {
        ProgramaTest::SetUp();
        temporaria_ = qgetenv("TMPDIR");
        // On Unix, Qt takes its temporary directory from TMPDIR, so files made there by the panel
        // land in this directory.
        qputenv("TMPDIR", temporarios.path().toUtf8());
    }
    void TearDown() override
    {
        // The panel works on *Dados, so it goes before the base class takes its environment down.
        painel_.reset();
        qputenv("TMPDIR", temporaria_);
        // The hooks outlive the test, and their lambdas capture its local lists by reference. Left
        // in place, they would write to lists that no longer exist.
        GanchosGuiasSolicitacao() = {};
        ProgramaTest::TearDown();
    }
    void preparaBanco() override
    {
        // The apostrophe and the slash are there for the attachment's name, which cannot carry
        // them unchanged.
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "JOAO D'AVILA/SILVA"}, {"CONVENIO", 1}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 91}, {"TABELA", 1}, {"A_CODAMB", "40808010"},
                                              {"A_NOME", "TOMOGRAFIA"}});
        support::insertRow(db(), "SOLICITAGUIA", {{"NUMERO", 80}, {"CODIGOPAC", 1}, {"CONVENIO", 1}, {"TIPOGUIA", 3},
                                                  {"A_DATA", dia(QDate::currentDate())}, {"MATRICULA", "123"},
                                                  {"MEDRESP", "4455"}, {"HISTORICO", "Cefaleia"}});
        support::insertRow(db(), "SOLICITAGUIA2", {{"INDICE", 1}, {"CODIGOCPS2", 80}, {"CODIGOAMB", "40808010"},
                                                   {"CODIGOSERV", 91}, {"PROCEDIMENTO", "TOMOGRAFIA"},
                                                   {"QUANTIDADE", 1}, {"STATUS", 0}, {"DESATIVAR", 0},
                                                   {"VALIDADE", dia(QDate::currentDate())}});
    }
    TControleAutoriza& painel()
    {
        // Commits the rows inserted so far, so that readers in other transactions see them, and
        // keeps this transaction open. Rows added after painel() need the same commit when the
        // panel must see them.
        db().defaultTransaction().commitRetaining();
        painel_ = std::make_unique<TControleAutoriza>(*Dados);
        // The panel's actions work on the current item, so an empty list would make the tests
        // meaningless.
        EXPECT_FALSE(painel_->Solicitacao->isEmpty());
        return *painel_;
    }
    // The range holds the request's 40808010. "B" refuses the procedure and "S" lets the request
    // go on; with no rule the user is asked. INDICE is fixed, so a test can have one such row at a
    // time.
    void regra(const char* autoriza, const char* observacao = "")
    {
        support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 1}, {"CONVENIO", 1}, {"CODIGOAMB1", "40000000"},
                                                  {"CODIGOAMB2", "40999999"}, {"AUTORIZA", autoriza},
                                                  {"OBSERVACAO", observacao}});
    }
    // An empty `email` with a `fax` describes a contact that can be reached by fax alone.
    void contato(const char* email, const char* fax = "")
    {
        support::insertRow(db(), "CONTATOS", {{"NOME", "AUTORIZACAO"}, {"CONVENIO", 1}, {"FUNCAO", "Autorização"},
                                              {"EMAIL", email}, {"TELEFONE2", fax}});
    }
    // Address and port share the field SMTP. The port comes from the peer, so the peer has to
    // exist before this call.
    void servidor(quint16 porta)
    {
        empresa({{"SMTP", QStringLiteral("127.0.0.1:%1").arg(porta)}, {"USERID", ""}, {"SENHASMTP", "s3nha"},
                 {"EMAILAUTORIZA", "autoriza@hospital.test"}, {"RAZAOSOCIAL", "HOSPITAL MODELO"}});
    }
    QStringList pdfsDeixados()
    {
        QStringList pdfs;
        // Searches subdirectories too, since a PDF may be written below the temporary directory.
        for (QDirIterator it(temporarios.path(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            pdfs << it.next();
        return pdfs;
    }

    std::unique_ptr<TControleAutoriza> painel_;
    QTemporaryDir temporarios;
    QByteArray temporaria_;
    ui::testing::ScriptedModal modal;
};

TEST_F(ControleAutorizaEmail, aBlockedProcedureStopsAndOneWithoutRuleAsks)
{
    regra("B");
    contato("autorizacao@plano.test");
    TControleAutoriza& p = painel();
    // The refusal ends the call: the contact exists, yet no further dialog is expected.
    dialogs.expect(ui::Warning, "Procedimento não autorizado para esse convênio");
    p.EnviaSolicitacaoEmail(1);

    db::exec(db(), "DELETE FROM SERVCONVENIO");
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Confirmation, "Procedimento não necesiota de autorização.  Deseja enviar solicitação mesmo assim",
                   ui::Button::No);
    // Answering No to the question leads to this second message instead of a send.
    dialogs.expect(ui::Warning, "Procedimentos não necessitam de enviar E-mail");
    p.EnviaSolicitacaoEmail(1);
}

TEST_F(ControleAutorizaEmail, withoutAContactNothingIsSentAndAFaxOnlyContactEndsQuietly)
{
    regra("S", "Exige laudo");
    TControleAutoriza& p = painel();
    // The rule's OBSERVACAO is shown before the contact is looked up, so the order of these two
    // expectations matters.
    dialogs.expect(ui::Warning, "Mensagem Importante\rExige laudo");
    dialogs.expect(ui::Warning, "Nenhum email ou fax cadastrado para o convênio");
    p.EnviaSolicitacaoEmail(1);
    // A fax number is enough to avoid the warning about the missing contact, but no mail follows
    // and no PDF remains.
    contato("", "7133334444");
    db().defaultTransaction().commitRetaining();
    dialogs.expect(ui::Warning, "Mensagem Importante\rExige laudo");
    p.EnviaSolicitacaoEmail(1);
    EXPECT_TRUE(pdfsDeixados().isEmpty());
}

TEST_F(ControleAutorizaEmail, thePlainGuideGoesAsThePatientsPdfAndTheItemStatusStays)
{
    contato("autorizacao@plano.test");
    nettest::SmtpPeer peer({});
    servidor(peer.port());
    TControleAutoriza& p = painel();
    // No rule was inserted, so the send depends on the answer Yes.
    dialogs.expect(ui::Confirmation, "Procedimento não necesiota de autorização.  Deseja enviar solicitação mesmo assim",
                   ui::Button::Yes);
    p.EnviaSolicitacaoEmail(1);
    const auto recebidas = peer.messages();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject m = recebidas[0];
    EXPECT_EQ(m["rcpt_tos"].toArray().at(0).toString(), "autorizacao@plano.test");
    EXPECT_EQ(m["mail_from"].toString(), "autoriza@hospital.test");
    const QString corpo = m["body"].toString();
    EXPECT_TRUE(corpo.contains(
        "Segue em anexo, documento para pedido de autorização do paciente JOAO D'AVILA/SILVA, matricula nº 123"));
    EXPECT_TRUE(corpo.contains(QString(73, '-') + "\r\nGerado por: QUARELSOFT"));
    const QJsonArray anexos = m["attachments"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    // The apostrophe and the slash each become an underscore, while the body of the mail keeps the
    // name as registered.
    EXPECT_EQ(anexos.at(0).toObject()["filename"].toString(), "JOAO D_AVILA_SILVA.pdf");
    EXPECT_TRUE(QByteArray::fromBase64(anexos.at(0).toObject()["data"].toString().toLatin1()).startsWith("%PDF"));
    // The PDF is deleted after the send, and the pending attachment is emptied with it.
    EXPECT_TRUE(pdfsDeixados().isEmpty());
    EXPECT_TRUE(TControleAutoriza::AnexoPendente().isEmpty());
    EXPECT_EQ(db::scalar(db(), "SELECT STATUS FROM SOLICITAGUIA2 WHERE INDICE = 1").toInt(), 0);
}

TEST_F(ControleAutorizaEmail, theTissGuidesGoThroughTheirHooksAndIntoThePendingAttachment)
{
    QList<PedidoGuiaTiss> internacao, eletivo;
    GanchosGuiasSolicitacao().TissSolInternacao = [&](const PedidoGuiaTiss& p) { internacao << p; };
    GanchosGuiasSolicitacao().Tiss2Sol = [&](const PedidoGuiaTiss& p) {
        eletivo << p;
        // A path means that the guide is wanted as a file for the mail, so one has to exist when
        // the hook returns. On a plain print the path is empty and nothing is written.
        if (!p.arquivoPdf.isEmpty()) {
            QFile f(p.arquivoPdf);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4 guia");
        }
    };
    TControleAutoriza& p = painel();
    // The panel asks for the contracted party's name during BitBtn2Click(), so the answer is
    // queued first.
    dialogs.expectInput("Nome", QStringLiteral("HOSPITAL CONTRATADO"));
    p.CheckBox1->setChecked(true);
    p.BitBtn2Click();
    ASSERT_EQ(internacao.size(), 1);
    EXPECT_EQ(internacao[0].numero, 80);
    EXPECT_TRUE(internacao[0].direto);
    EXPECT_TRUE(internacao[0].arquivoPdf.isEmpty());
    // The typed name reaches the guide as the value of a label, with an asterisk in front.
    EXPECT_EQ(internacao[0].rotulos.value("nomecontratadosol"), "*HOSPITAL CONTRATADO");

    regra("S");
    contato("autorizacao@plano.test");
    nettest::SmtpPeer peer({});
    servidor(peer.port());
    // Document 3 goes through Tiss2Sol, which gets a path ending in the patient's file name.
    p.EnviaSolicitacaoEmail(3);
    ASSERT_EQ(eletivo.size(), 1);
    EXPECT_TRUE(eletivo[0].arquivoPdf.endsWith("JOAO D_AVILA_SILVA.pdf"));
    EXPECT_EQ(peer.messages().size(), 1);
    EXPECT_TRUE(pdfsDeixados().isEmpty());
}

TEST_F(ControleAutorizaEmail, thePlainGuideIsShownForTheRequestAndPutsItsSwitchesBack)
{
    TGuiaAutoriza3& guia = TGuiaAutoriza3::Instancia(*Dados);
    // The guide is a shared instance, so a switch changed for this print would carry over to the
    // next one. Starting from true lets the last check notice that.
    guia.w_Assinatura = true;
    QString texto;
    // The preview is modal and blocks Button1Click(), so its text is gathered from inside the
    // answer, which then closes the window.
    modal.answer<report::PreviewWindow>([&texto](report::PreviewWindow& w) {
        for (const report::Page& pg : w.document().pages)
            texto += pg.text();
        return int(QDialog::Rejected);
    });
    TControleAutoriza& p = painel();
    p.Button1Click();
    EXPECT_TRUE(texto.contains("GUIA DE AUTORIZACAO P/ EXAME DIAGNÓSTICO"));
    EXPECT_TRUE(texto.contains("TOMOGRAFIA"));
    EXPECT_TRUE(guia.w_Assinatura);
}

}  // namespace

namespace {

TEST_F(ControleAutorizaEmail, theOpmeReportIsShownAndSentWhileTheSupplierChoiceSendsNothing)
{
    // Done before painel(), which commits it and loads the request with its OPME text.
    db::exec(db(), "UPDATE SOLICITAGUIA SET OPME = 'PLACA BLOQUEADA 4 FUROS' WHERE NUMERO = 80");
    regra("S");
    contato("autorizacao@plano.test");
    nettest::SmtpPeer peer({});
    servidor(peer.port());
    TControleAutoriza& p = painel();
    // isHidden() tells whether the button itself was hidden and does not need the panel to be on
    // screen, as isVisible() would.
    EXPECT_FALSE(p.BitBtn3->isHidden());
    QString texto;
    modal.answer<report::PreviewWindow>([&texto](report::PreviewWindow& w) {
        for (const report::Page& pg : w.document().pages)
            texto += pg.text();
        return int(QDialog::Rejected);
    });
    p.ImprimeOPME(false);
    EXPECT_TRUE(texto.contains("PLACA BLOQUEADA 4 FUROS"));

    // Document 6 is the supplier choice. The count of one after document 4 confirms that it left
    // no mail behind.
    p.EnviaSolicitacaoEmail(6);
    EXPECT_TRUE(peer.messages().isEmpty());
    p.EnviaSolicitacaoEmail(4);
    ASSERT_EQ(peer.messages().size(), 1);
    const QJsonArray anexos = peer.messages()[0]["attachments"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    EXPECT_TRUE(QByteArray::fromBase64(anexos.at(0).toObject()["data"].toString().toLatin1()).startsWith("%PDF"));
    EXPECT_TRUE(pdfsDeixados().isEmpty());
}

}  // namespace

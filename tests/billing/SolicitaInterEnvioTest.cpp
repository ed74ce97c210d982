// The request's bottom bar: the checks before a print, the plain guide with the picked
// company, the TISS guides through their owners' stand-ins and the import into the
// attendance's requested procedures, and the e-mail to the plan's authorization contact.
#include <QDate>
#include <QDirIterator>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

#include "billing/autorizacao/xGanchosGuiasSolicitacao.h"
#include "billing/autorizacao/xGuiaAutoriza3.h"
#include "billing/autorizacao/xSolicita.h"
#include "billing/autorizacao/xSolicitaInter.h"
#include "data/xDados.h"
#include "fixtures/Rows.h"
#include "fixtures/TemplateDatabase.h"
#include "core/xSGBD.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/SmtpPeer.h"
#include "platform/db/DataSet.h"
#include "platform/net/NetError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/report/Band.h"
#include "platform/report/Document.h"
#include "platform/report/Label.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/testing/MarcaCaixa.h"
#include "platform/ui/testing/ScriptedModal.h"

#include <QBuffer>
#include <QCheckBox>
#include <QPushButton>

namespace {

// Drives the request form's print and send buttons against a real test database, with scripted
// dialogs, scripted modal windows and a local mail peer. A test adds its plan, company or contact
// rows, calls solicitacao to store request 80 and open the form on it, queues the expected
// answers, and then clicks. Results are read back from the item statuses, from the PedidoGuiaTiss
// the guide hooks receive, from the preview's text or from the mail peer. The hooks and TMPDIR are
// process-wide state, so TearDown puts both back.
class SolicitaInterEnvio : public dadostest::ProgramaTest {
protected:
    SolicitaInterEnvio() : ProgramaTest(1) {}

    // The attachment's folder goes where the test can see it left nothing behind; the
    // fixture's databases were made before.
    void SetUp() override
    {
        ProgramaTest::SetUp();
        temporaria_ = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporarios.path().toUtf8());
    }
    void TearDown() override
    {
        qputenv("TMPDIR", temporaria_);
        // The hooks hold lambdas that capture locals of a test body by reference. Those locals are
        // gone by now, so the whole table is emptied before another test can call one.
        GanchosGuiasSolicitacao() = {};
        ProgramaTest::TearDown();
    }
    // An images database for the requester's scanned initials.
    QString configIni() const override { return support::imagesIniLine(dir().path()); }
    void preparaBanco() override
    {
        support::insertRow(db(), "PACIENTE", {{"CODIGOPAC", 1}, {"A_NOME", "JOAO D'AVILA/SILVA"}, {"SEXO", "M"},
                                              {"NASC", dia(QDate(1970, 1, 1))}, {"CONVENIO", 1}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 91}, {"TABELA", 1}, {"A_CODAMB", "40808010"},
                                              {"A_NOME", "TOMOGRAFIA"}, {"A_TIPO", "E"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 92}, {"TABELA", 1}, {"A_CODAMB", "10101012"},
                                              {"A_NOME", "CONSULTA"}, {"A_TIPO", "C"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 93}, {"TABELA", 1}, {"A_CODAMB", "60023015"},
                                              {"A_NOME", "TAXA"}, {"A_TIPO", "T"}});
        support::insertRow(db(), "SERVICOS", {{"CODIGOSERV", 94}, {"TABELA", 1}, {"A_CODAMB", "40808020"},
                                              {"A_NOME", "RESSONANCIA"}, {"A_TIPO", "E"}});
        // These two ranges decide which items need an authorization: 40808010 and 40808020 fall in
        // the first, marked S, and 10101012 in the second, marked N. The fee 60023015 lies in
        // neither.
        support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 1}, {"CONVENIO", 1}, {"CODIGOAMB1", "40000000"},
                                                  {"CODIGOAMB2", "40999999"}, {"AUTORIZA", "S"}});
        support::insertRow(db(), "SERVCONVENIO", {{"INDICE", 2}, {"CONVENIO", 1}, {"CODIGOAMB1", "10000000"},
                                                  {"CODIGOAMB2", "19999999"}, {"AUTORIZA", "N"}});
    }

    // A stored request of the current attendance with its items (code, key, status).
    TSolicitaInter& solicitacao(const QList<std::tuple<const char*, int, int>>& itens, const QVariantMap& colunas = {})
    {
        cps = insereAtendimento(1, 5, QDate::currentDate());
        // Values in colunas take the place of the defaults with the same name, so a test can
        // change one column, or blank it with an empty QVariant, and keep the rest.
        support::insertRow(db(), "SOLICITAGUIA",
                           junta({{"NUMERO", 80}, {"CODIGOCPS", cps}, {"CODIGOPAC", 1}, {"CONVENIO", 1},
                                  {"TIPOGUIA", 3}, {"A_DATA", dia(QDate::currentDate())}, {"MATRICULA", "123"},
                                  {"HISTORICO", "Cefaleia"}, {"MEDRESP", "4455"}, {"A_CID", "M17"}},
                                 colunas));
        for (const auto& [codigo, servico, status] : itens)
            support::insertRow(db(), "SOLICITAGUIA2", {{"CODIGOCPS2", 80}, {"CODIGOAMB", codigo},
                                                       {"CODIGOSERV", servico}, {"PROCEDIMENTO", codigo},
                                                       {"QUANTIDADE", 2}, {"STATUS", status}});
        db().defaultTransaction().commitRetaining();
        // The attendance is made current and the request number set before FormActivate, which
        // loads the form from both.
        Dados->PosicionaNaChave(*Dados->CPS1, cps);
        TSolicitaInter& f = TSolicitaInter::Instancia(*Dados);
        f.Solicita = 80;
        f.FormActivate();
        return f;
    }
    void contato(const char* email, const char* fax = "", const char* funcao = "Autorização")
    {
        // The defaults describe a contact for authorizations without a fax. Passing another funcao
        // gives a row that has an address but must not be chosen for the request.
        support::insertRow(db(), "CONTATOS", {{"NOME", "AUTORIZACAO"}, {"CONVENIO", 1}, {"FUNCAO", funcao},
                                              {"EMAIL", email}, {"TELEFONE2", fax}});
        db().defaultTransaction().commitRetaining();
    }
    void servidor(quint16 porta)
    {
        // Points the company's mail settings at a port on this machine. The address and company
        // name set here are what the sending test reads back as sender, subject and signature.
        empresa({{"SMTP", QStringLiteral("127.0.0.1:%1").arg(porta)}, {"USERID", ""}, {"SENHASMTP", "s3nha"},
                 {"EMAILAUTORIZA", "autoriza@hospital.test"}, {"RAZAOSOCIAL", "HOSPITAL MODELO"}});
    }
    QList<int> status()
    {
        QList<int> s;
        db::Statement q(db());
        // Ordered by INDICE so the list can be compared position by position with the items handed
        // to solicitacao.
        q.setSql("SELECT STATUS FROM SOLICITAGUIA2 WHERE CODIGOCPS2 = 80 ORDER BY INDICE");
        q.execute();
        while (q.next())
            s << q.value(0).toInt();
        return s;
    }
    QStringList pdfsDeixados()
    {
        QStringList pdfs;
        // Searches subfolders too, because the attachment is written in a folder of its own below
        // TMPDIR.
        for (QDirIterator it(temporarios.path(), {"*.pdf"}, QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
            pdfs << it.next();
        return pdfs;
    }

    int cps = 0;
    QTemporaryDir temporarios;
    QByteArray temporaria_;
    ui::testing::ScriptedModal modal;
};

TEST_F(SolicitaInterEnvio, aPrintNeedsATypeAndItems)
{
    // This request lacks both the type and the items, yet only the type message is expected, so
    // the type check has to come before the item check.
    TSolicitaInter& f = solicitacao({}, {{"TIPOGUIA", QVariant()}});
    dialogs.expect(ui::Error, "Impossível imprimir sem Tipo de Solicitação selecionado");
    f.Button1Click();
    dialogs.expect(ui::Error, "Impossível enviar sem Tipo de Solicitação selecionado");
    f.BotaoFaxClick();
    // The type is written straight to the table, so the form must be activated again to pick it
    // up. What is still missing then is the items, and each button has its own wording for that.
    db::exec(db(), "UPDATE SOLICITAGUIA SET TIPOGUIA = 3");
    db().defaultTransaction().commitRetaining();
    f.FormActivate();
    dialogs.expect(ui::Error, "Impossível imprimir sem nenhum procedimento solicitado");
    f.Button1Click();
    dialogs.expect(ui::Error, "Impossível enviar E-MAIL sem nenhum procedimento solicitado");
    f.BotaoFaxClick();
}

TEST_F(SolicitaInterEnvio, thePlainGuideShowsThePickedCompanyAndComesBackToTheCompanyItLeft)
{
    support::insertRow(db(), "SOLICITANTE", {{"INDICE", 1}, {"CNPJ", "11222333000144"}, {"NOME", "CLINICA ALFA"}});
    support::insertRow(db(), "EMPRESAS", {{"CODIGO", 2}, {"RAZAOSOCIAL", "FILIAL DO PLANO"}});
    // The plan is tied to company 2 while the program runs as company 1; together with the
    // parameter below, this makes the guide print under company 2.
    convenio({{"EMPRESA", 2}});
    parametro("DadosEmpresaDiferente", "S");
    TSolicitaInter& f = solicitacao({{"40808010", 91, 0}});
    // Both answers are queued before Button1Click, since the picker and the preview open as modal
    // windows inside that call and the test gets control back only after they close.
    modal.answer<TEmpresaSolicitante>([](TEmpresaSolicitante& e) { e.BitBtn1->click(); });
    QString impresso;
    int empresaNaImpressao = 0;
    modal.answer<report::PreviewWindow>([&](report::PreviewWindow& p) {
        for (const report::Page& pg : p.document().pages)
            impresso += pg.text();
        // Read while the preview is open: the switch to company 2 lasts just for the print, and
        // after the click the current company is 1 again.
        empresaNaImpressao = Dados->Empresas->field("CODIGO").asInteger();
        return int(QDialog::Rejected);
    });
    f.Button1Click();
    EXPECT_TRUE(impresso.contains("CLINICA ALFA"));
    EXPECT_TRUE(impresso.contains("11222333000144"));
    EXPECT_TRUE(impresso.contains("GUIA DE AUTORIZACAO P/ EXAME DIAGNÓSTICO"));
    EXPECT_EQ(empresaNaImpressao, 2);
    EXPECT_EQ(Dados->Empresas->field("CODIGO").asInteger(), 1);
}

TEST_F(SolicitaInterEnvio, theTissButtonPrintsTheGuideOfTheRequestsType)
{
    TSolicitaInter& f = solicitacao({{"40808010", 91, 0}});
    EXPECT_FALSE(f.BitBtn3->isEnabled());   // no guide assigned yet
    QStringList chamadas;
    PedidoGuiaTiss ultimo;
    GanchosGuiasSolicitacao().TissSolInternacao = [&](const PedidoGuiaTiss& p) { chamadas << "internacao"; ultimo = p; };
    GanchosGuiasSolicitacao().Tiss2Sol = [&](const PedidoGuiaTiss& p) { chamadas << "sadt"; ultimo = p; };
    GanchosGuiasSolicitacao().Tiss2 = [&](const PedidoGuiaTiss& p) { chamadas << "atendimento"; ultimo = p; };
    // The hooks were assigned after the form was activated, so the button's state has to be worked
    // out again before it can be enabled.
    f.HabilitaImpressoes();
    EXPECT_TRUE(f.BitBtn3->isEnabled());

    dialogs.expect(ui::Confirmation, "Deseja Imprimir também um relatório médico?", ui::Button::No);
    f.BitBtn3Click();
    EXPECT_EQ(chamadas, QStringList{"sadt"});
    EXPECT_EQ(ultimo.numero, 80);
    // Page 0 is what the button sends; a page number arrives only through the page menu, tried at
    // the end of this test.
    EXPECT_EQ(ultimo.NumPagina, 0);

    // The physician's report after the guide, and the plain guide set back afterwards.
    QString relatorio;
    // Queued only now because the first click answered No to the report and opened no preview.
    modal.answer<report::PreviewWindow>([&relatorio](report::PreviewWindow& p) {
        for (const report::Page& pg : p.document().pages)
            relatorio += pg.text();
        return int(QDialog::Rejected);
    });
    dialogs.expect(ui::Confirmation, "Deseja Imprimir também um relatório médico?", ui::Button::Yes);
    f.BitBtn3Click();
    EXPECT_TRUE(relatorio.contains("RELATÓRIO MÉDICO"));
    EXPECT_TRUE(relatorio.contains("Cefaleia"));
    EXPECT_FALSE(relatorio.contains("Uso Exclusivo do Convênio"));
    TGuiaAutoriza3& guia = TGuiaAutoriza3::Instancia(*Dados);
    // The guide is a shared instance that also prints the report, so a report mode left on would
    // strip the items from the next guide. A positive height shows the item band is back.
    EXPECT_GT(guia.QRSubDetail1->height, 0);
    // The request is of type 3, yet the caption expected here is the admission title: it is the
    // one the guide carries after the report mode ends, and a type's own title is set when a guide
    // is prepared.
    EXPECT_EQ(guia.w_Titulo->caption, QStringLiteral("GUIA DE AUTORIZAÇÃO PARA INTERNAMENTO"));
    EXPECT_EQ(f.Solicitacao->field("NUMERO").asInteger(), 80);

    f.Solicitacao->edit();
    // Changing the stored type from 3 to 1 sends the same button to the admission guide, which
    // first asks whether to leave some fields blank. Yes leads to the two inputs for the
    // contracted company.
    f.Solicitacao->field("TIPOGUIA").setValue(1);
    f.ConfirmarClick();
    dialogs.expect(ui::Confirmation, "Você gostaria imprimir os campos 12-13-14-20 e 21 em branco?", ui::Button::Yes);
    dialogs.expectInput("Nome", QStringLiteral("HOSPITAL CONTRATADO"));
    dialogs.expectInput("CNPJ", QStringLiteral("99887766000155"));
    dialogs.expect(ui::Confirmation, "Deseja Imprimir também um relatório médico?", ui::Button::No);
    f.BitBtn3Click();
    EXPECT_EQ(chamadas.last(), "internacao");
    EXPECT_TRUE(ultimo.emBranco);
    // The typed name and number reach the guide as label texts keyed by label name, each with an
    // asterisk put in front.
    EXPECT_EQ(ultimo.rotulos.value("nomecontratadosol"), "*HOSPITAL CONTRATADO");
    EXPECT_EQ(ultimo.rotulos.value("w_CNPJ"), "*99887766000155");

    ui::testing::marcaCaixa(*f.CheckBox3, true);
    // The page menu goes to the SADT guide with the given page even though the request is now of
    // type 1, and no question is scripted for it. The ticked box arrives as direto.
    f.Pgina21Click(15);
    EXPECT_EQ(chamadas.last(), "sadt");
    EXPECT_EQ(ultimo.NumPagina, 15);
    EXPECT_TRUE(ultimo.direto);
}

// The requester is the professional whose council number is the request's MEDRESP; only
// the image bank row named "RUBRICA" goes on the TISS guide, and only when the user says so.
TEST_F(SolicitaInterEnvio, theTissGuideCarriesTheRequestersInitialsOnlyWhenTheUserAsks)
{
    struct Caso {
        const char* nome;
        const char* cremeb;   // of the stored professional
        const char* imagem;   // the image bank row's name; empty: none
        bool pergunta;
        ui::Button resposta;
        bool comAssinatura;
    };
    const Caso casos[] = {
        {"initials and yes", "4455", "RUBRICA", true, ui::Button::Yes, true},
        {"initials and no", "4455", "RUBRICA", true, ui::Button::No, false},
        {"only the full signature", "4455", "ASSINATURA", false, ui::Button::No, false},
        {"no professional with that number", "9999", "RUBRICA", false, ui::Button::No, false},
    };
    // Raised before each case, so every case stores a professional with a new key, 21 to 24, and
    // an image filed under that key, such as "medicos21".
    int medico = 20;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ++medico;
        db::Statement limpa(db());
        // Takes the council number away from the professional of the earlier case. Otherwise the
        // case with 9999 would still find someone under 4455, and the case with only ASSINATURA
        // could find an earlier professional who has a RUBRICA image.
        limpa.setSql("UPDATE MEDICOS SET A_CREMEB = NULL WHERE A_CREMEB = '4455'");
        limpa.execute();
        support::insertRow(db(), "MEDICOS", {{"A_MEDICOS", medico}, {"A_NOME", "DR RUBRICA"}, {"A_CREMEB", c.cremeb}});
        db().defaultTransaction().commitRetaining();
        // One flat colour saved as PNG, which loses nothing, so the pixel that reaches the guide
        // can be compared exactly.
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::darkBlue);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        img.save(&buffer, "PNG");
        support::insertRow(*SGBD->Imagens, QStringLiteral("IMAGENS"),
                           {{"TIPO", QStringLiteral("medicos%1").arg(medico)}, {"NOME", c.imagem}, {"CODIGO", "0001"},
                            {"IMAGEM", bytes}, {"DATA", QDateTime::currentDateTime()}},
                           QStringLiteral("NUMERO"));
        // The image bank has its own transaction, apart from the main database's, and needs its
        // own commit.
        SGBD->TransImagens->commitRetaining();

        db::Statement apaga(db());
        // solicitacao stores number 80 each time it is called, so the request of the earlier case
        // has to go first.
        apaga.setSql("DELETE FROM SOLICITAGUIA WHERE NUMERO = 80");
        apaga.execute();
        db().defaultTransaction().commitRetaining();
        TSolicitaInter& f = solicitacao({{"40808010", 91, 0}});
        // Declared inside the loop so that a picture from an earlier case cannot pass for this
        // one's.
        PedidoGuiaTiss pedido;
        bool chamada = false;
        GanchosGuiasSolicitacao().Tiss2Sol = [&](const PedidoGuiaTiss& p) { pedido = p; chamada = true; };
        f.HabilitaImpressoes();
        // The question is expected only where a RUBRICA image belongs to the requester. In the
        // last two cases the guide has to be printed without asking.
        if (c.pergunta)
            dialogs.expect(ui::Confirmation, "Deseja adicionar a assinatura digitalizada do médico no prontuário?",
                           c.resposta);
        dialogs.expect(ui::Confirmation, "Deseja Imprimir também um relatório médico?", ui::Button::No);
        f.BitBtn3Click();
        ASSERT_TRUE(chamada);
        EXPECT_EQ(!pedido.assinatura.isNull(), c.comAssinatura);
        if (c.comAssinatura) {
            EXPECT_EQ(pedido.assinatura.pixelColor(0, 0), QColor(Qt::darkBlue));
        }
    }
}

TEST_F(SolicitaInterEnvio, theAttendancesGuideTakesOnlyTheRequestsProceduresThatWaitForAnAuthorization)
{
    // With this parameter on, the button prints the attendance's guide through Tiss2, where the
    // other tests with a type 3 request reach Tiss2Sol.
    parametro("FichaTiss2NaSolicitacao", "S");
    // Of the five items only 40808010 is imported. 10101012 is in the range marked N, 60023015 is
    // in no range, 00010014 has no catalogue key, and 40808020 is already among the attendance's
    // requested procedures through the row added below.
    TSolicitaInter& f = solicitacao({{"40808010", 91, 0}, {"10101012", 92, 0}, {"60023015", 93, 0},
                                     {"00010014", 0, 0}, {"40808020", 94, 0}});
    support::insertRow(db(), "CPSAUTSOL", {{"CODIGOCPS", cps}, {"CODIGOAMB", "40808020"}, {"QUANTSOL", 1}});
    db().defaultTransaction().commitRetaining();
    PedidoGuiaTiss pedido;
    GanchosGuiasSolicitacao().Tiss2 = [&](const PedidoGuiaTiss& p) { pedido = p; };
    dialogs.expect(ui::Warning, "Procedimentos/Serviços importado para solicitação");
    dialogs.expect(ui::Confirmation, "Deseja Imprimir também um relatório médico?", ui::Button::No);
    ui::testing::marcaCaixa(*f.CheckBox3, true);
    f.BitBtn3Click();
    // One row was there before and one was imported, giving 2. A second row for 40808020 would
    // make it 3.
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSAUTSOL WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), 2);
    // The imported row takes the item's quantity, which solicitacao stores as 2.
    EXPECT_EQ(db::scalar(db(), "SELECT QUANTSOL FROM CPSAUTSOL WHERE CODIGOAMB = '40808010'").toInt(), 2);
    EXPECT_TRUE(pedido.direto);
    // This is the professional 5 given to insereAtendimento, not the requester's council number
    // 4455 held in MEDRESP.
    EXPECT_EQ(pedido.w_MedResp, 5);
    EXPECT_EQ(pedido.condicaoItens, " WHERE ((CPS2.COBRAR='S') or (CPS2.COBRAR IS NULL)) and cps2.valor>=0.01");
    // The two conditions cannot both hold for an attendance with a non-zero key, so the guide
    // lists no materials.
    EXPECT_EQ(pedido.condicaoMateriais, "WHERE CPS3.CODIGOCPS=:CODIGOCPS AND CPS3.CODIGOCPS=0");

    // Once more: nothing left to import, no message.
    dialogs.expect(ui::Confirmation, "Deseja Imprimir também um relatório médico?", ui::Button::No);
    f.BitBtn3Click();
    EXPECT_EQ(db::scalar(db(), "SELECT COUNT(*) FROM CPSAUTSOL WHERE CODIGOCPS = :C", {{"C", cps}}).toInt(), 2);
}

TEST_F(SolicitaInterEnvio, aRequestWithSpecialMaterialsIsNeverEmailed)
{
    // A valid contact and an item that needs authorization are both present, so the special
    // material alone is what stops the e-mail.
    contato("autorizacao@plano.test");
    TSolicitaInter& f = solicitacao({{"40808010", 91, 0}}, {{"OPME", "Placa de titanio"}});
    dialogs.expect(ui::Warning, "Solicitação de OPME enviado para Controle de Autorização.");
    f.BotaoFaxClick();
    EXPECT_EQ(status(), QList<int>{0});
}

TEST_F(SolicitaInterEnvio, withoutAnEmailContactOrAnItemNeedingAuthorizationNothingIsSent)
{
    contato("", "7133334444");   // a fax-only contact
    contato("outro@plano.test", "", "Faturamento");
    // The missing address is reported although the item needs no authorization, so the address is
    // checked first. Neither contact will do: one has no e-mail, the other belongs to another
    // function.
    TSolicitaInter& f = solicitacao({{"10101012", 92, 0}});
    dialogs.expect(ui::Error, "Impossível enviar sem email destino");
    f.BotaoFaxClick();

    db::exec(db(), "DELETE FROM CONTATOS");
    contato("autorizacao@plano.test");
    // With an address but no item to authorize, the user still gets a success message. No mail
    // server is set up here, the item keeps status 0 and no PDF is left.
    dialogs.expect(ui::Information, "Solicitação encaminhada com sucesso para setor de autorização interno");
    f.BotaoFaxClick();
    EXPECT_EQ(status(), QList<int>{0});
    EXPECT_TRUE(pdfsDeixados().isEmpty());
}

TEST_F(SolicitaInterEnvio, theSentRequestGoesAsThePatientsPdfAndOnlyItsWaitingItemsBecomeSent)
{
    contato("autorizacao@plano.test");
    nettest::SmtpPeer peer({});
    servidor(peer.port());
    // One item for each outcome: 40808010 waits and needs authorization, so it goes from 0 to 1;
    // 10101012 needs none and stays 0; 40808020 is already at 2 and is not touched.
    TSolicitaInter& f = solicitacao({{"40808010", 91, 0}, {"10101012", 92, 0}, {"40808020", 94, 2}});
    f.BotaoFaxClick();
    EXPECT_EQ(status(), (QList<int>{1, 0, 2}));
    const auto recebidas = peer.messages();
    ASSERT_EQ(recebidas.size(), 1);
    const QJsonObject m = recebidas[0];
    EXPECT_EQ(m["rcpt_tos"].toArray().at(0).toString(), "autorizacao@plano.test");
    EXPECT_EQ(m["mail_from"].toString(), "autoriza@hospital.test");
    // Compared as UTF-8 bytes in hex, so a mismatch in the accented letters shows in the failure
    // text whatever the console's encoding.
    EXPECT_EQ(m["subject"].toString().toUtf8().toHex(), QStringLiteral("SOLICITAÇÃO DE AUTORIZAÇÃO - HOSPITAL MODELO").toUtf8().toHex());
    const QString corpo = m["body"].toString();
    EXPECT_TRUE(corpo.contains("Segue em anexo, pedido de autorização do paciente JOAO D'AVILA/SILVA, matricula nº 123"));
    EXPECT_TRUE(corpo.contains("Setor de Autorização - HOSPITAL MODELO"));
    EXPECT_TRUE(corpo.contains(QString(73, '-') + "\r\nGerado por: TREVANO"));
    const QJsonArray anexos = m["attachments"].toArray();
    ASSERT_EQ(anexos.size(), 1);
    // The patient's name becomes the file name, with the apostrophe and the slash each replaced by
    // an underscore; a slash would otherwise split it into a folder and a file.
    EXPECT_EQ(anexos.at(0).toObject()["filename"].toString(), "JOAO D_AVILA_SILVA.pdf");
    // The attachment travels as base64, and %PDF is the signature that opens a PDF file.
    EXPECT_TRUE(QByteArray::fromBase64(anexos.at(0).toObject()["data"].toString().toLatin1()).startsWith("%PDF"));
    EXPECT_TRUE(pdfsDeixados().isEmpty());
}

TEST_F(SolicitaInterEnvio, aRefusedSendLeavesTheItemsWaiting)
{
    contato("autorizacao@plano.test");
    quint16 fechada = 0;
    {
        // The peer lives just long enough to be given a port. Once this block ends nothing listens
        // there, so the connection is refused.
        nettest::SmtpPeer peer({});
        fechada = peer.port();
    }
    servidor(fechada);
    TSolicitaInter& f = solicitacao({{"40808010", 91, 0}});
    dialogs.expect(ui::Warning, "Erro no Envio do Email");
    // The user sees the warning and the exception still reaches the caller. The status may change
    // only after a successful send, and the PDF has to be removed on this path too.
    EXPECT_THROW(f.BotaoFaxClick(), net::NetError);
    EXPECT_EQ(status(), QList<int>{0});
    EXPECT_TRUE(pdfsDeixados().isEmpty());
}

}  // namespace

// The internal mail: a message's stamps and the read lock, the group send, the list print
// of a period, the forward through the instant-message gateway, the received-messages
// board and the user's own data.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>

#include "fixtures/Rows.h"
#include "fixtures/dados/ProgramaFixture.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/net/Tls.h"
#include "platform/report/Document.h"
#include "platform/report/PreviewWindow.h"
#include "platform/ui/CheckDBGrid.h"
#include "platform/ui/testing/ScriptedModal.h"
#include "platform/util/IniFile.h"
#include "startup/forms/xAlteraSenha.h"
#include "tools/xImpressaoCorreio.h"
#include "tools/xMostraMensagemCarta.h"
#include "tools/xMudarDados.h"

namespace correiotest {
namespace {

// Each test works on one mail form, created after the program is up. Results are mostly read over
// a second connection, so a change that was not committed does not count as stored.
class Correio : public dadostest::ProgramaTest {
protected:
    Correio() : dadostest::ProgramaTest(3) {}
    // Three active users and one inactive user share department 4; the group send must reach the
    // first three and leave out the inactive one. The phone given to the active ones has the
    // eleven digits that the gateway test needs.
    void preparaBanco() override
    {
        support::insertRow(db(), "DEPTO", {{"DEPTO", 4}, {"NOME", "ENFERMAGEM"}});
        for (const auto& [codigo, nome] : std::vector<std::pair<int, const char*>>{{21, "ANA"}, {22, "BIA"}, {23, "CAIO"}})
            support::insertRow(db(), "USUARIOS",
                               {{"CODIGO", codigo}, {"A_NOME", nome}, {"ATIVO", "S"}, {"DEPTO", 4}, {"CELULAR", "71988887777"}});
        support::insertRow(db(), "USUARIOS", {{"CODIGO", 24}, {"A_NOME", "DORA INATIVA"}, {"ATIVO", "N"}, {"DEPTO", 4}});
    }
    void SetUp() override
    {
        dadostest::ProgramaTest::SetUp();
        // The logged user, code 7, joins the department before the form is activated, so the
        // sender is a candidate of the group send and the tests can show that it is skipped.
        db::exec(db(), "UPDATE USUARIOS SET DEPTO = 4 WHERE CODIGO = 7");
        form = std::make_unique<TMudarDados>();
        form->FormActivate();
    }
    void TearDown() override
    {
        // The form is destroyed while the program whose data it uses is still up; the base
        // teardown must come after it.
        form.reset();
        dadostest::ProgramaTest::TearDown();
    }
    // A message from `de` to `para`, stored directly.
    int carta(int de, int para, const QString& assunto, const QDateTime& quando = QDateTime::currentDateTime(),
              const QVariant& lida = {})
    {
        // The key comes from the generator and is returned, so a test can find this very row
        // later. Leaving out lida stores null, which counts as unread.
        const int indice = int(db::nextGeneratorValue(db(), "GEN_CARTA"));
        support::insertRow(db(), "CARTA",
                           {{"INDICE", indice}, {"DE", de}, {"PARA", para}, {"ASSUNTO", assunto}, {"MENSAGEM", "texto " + assunto},
                            {"DATA1", quando}, {"LIDA", lida}});
        return indice;
    }
    // Fills in the group page, sends, and returns the sorted names of those who got a message. An
    // empty choice selects nobody in the list, and a name that is not listed is ignored.
    QStringList grupoPara(const QStringList& escolhidos)
    {
        form->PageControl1->setCurrentWidget(form->TabGrupo);
        form->ParaDepto->setCurrentIndex(form->ParaDepto->findText("ENFERMAGEM"));
        // Sets each item either way, so a selection left by an earlier call is cleared.
        for (int i = 0; i < form->ListaUsuariosDepto->count(); ++i)
            form->ListaUsuariosDepto->item(i)->setSelected(escolhidos.contains(form->ListaUsuariosDepto->item(i)->text()));
        form->AssuntoGrupo->setText("PLANTAO");
        form->TextoGrupo->setPlainText("Reuniao as 14h");
        // Earlier messages are removed first, so the result holds the recipients of this send
        // alone.
        db::exec(db(), "DELETE FROM CARTA");
        form->EnviarGrupo();
        QStringList para;
        // Reading over another connection shows that EnviarGrupo committed its rows.
        auto outra = secondConnection();
        db::Statement st(*outra);
        st.setSql("SELECT U.A_NOME FROM CARTA C JOIN USUARIOS U ON U.CODIGO = C.PARA ORDER BY U.A_NOME");
        st.execute();
        while (st.next())
            para << st.value(0).toString().trimmed();
        return para;
    }

    ui::testing::ScriptedModal modal;
    std::unique_ptr<TMudarDados> form;
};

TEST_F(Correio, umaMensagemNovaLevaOsCarimbosEOPedidoDeDestinatario)
{
    form->MensagemNova();
    db::DataSet& m = *form->Mensagens;
    EXPECT_EQ(m.field("DE").asInteger(), kUsuario);
    EXPECT_EQ(m.field("USER1").asInteger(), kUsuario);
    EXPECT_FALSE(m.field("DATA1").isNull());
    EXPECT_EQ(form->Estado->text(), "Incluindo...");
    m.field("ASSUNTO").setValue("SEM DESTINO");
    // Saving without a recipient throws but keeps the new record open, so filling in PARA and
    // saving again is enough.
    EXPECT_ANY_THROW(form->GravarMensagem());
    m.field("PARA").setValue(21);
    form->GravarMensagem();
    // Exactly one row: the refused attempt stored nothing of its own.
    EXPECT_EQ(support::countRows(*secondConnection(), "CARTA", "PARA = 21 AND DE = 7 AND ASSUNTO = 'SEM DESTINO'"), 1);
}

TEST_F(Correio, lidaPeloDestinatarioNaoMudaNemSai)
{
    const int indice = carta(kUsuario, 21, "AVISO");
    // The row was inserted behind the form's back, so the form is activated again to load it.
    form->FormActivate();
    ASSERT_TRUE(form->Mensagens->locate("INDICE", indice));
    // Flagged on the recipient's workstation after this list was read.
    db::exec(*secondConnection(), "UPDATE CARTA SET LIDA = 'S' WHERE INDICE = :I", {{"I", indice}});
    // The first pass edits and the second deletes. The list was read before the flag changed, so
    // both have to look up LIDA in the database instead of relying on the loaded row.
    for (int tentativa = 0; tentativa < 2; ++tentativa) {
        dialogs.expect(ui::Warning, "Mensagem já Lida pelo Usuário. Não é Possivel a alteração ou Exclusão");
        EXPECT_THROW(tentativa == 0 ? form->EditarMensagem() : form->ExcluirMensagem(), db::Abort);
        dialogs.verify();
    }
    // Neither refusal may leave the record open for editing.
    EXPECT_EQ(form->Mensagens->state(), db::State::Browse);
    // Unread again: it may be deleted, after the question, and leaves the inbox too.
    db::exec(*secondConnection(), "UPDATE CARTA SET LIDA = 'N' WHERE INDICE = :I", {{"I", indice}});
    // The expectation also carries the answer, Yes, with which the deletion goes ahead.
    dialogs.expect(ui::Confirmation, "Excluir Registro?", ui::Button::Yes);
    form->ExcluirMensagem();
    EXPECT_EQ(support::countRows(*secondConnection(), "CARTA", "INDICE = :I", {{"I", indice}}), 0);
}

TEST_F(Correio, grupoParaOsEscolhidosOuParaTodosMenosORemetente)
{
    // With nobody chosen, the message goes to all active users of the department except the
    // sender. Choosing BIA alone gives the same three recipients; only from two names on does the
    // choice narrow the send. In the last case two are chosen, but one is the sender, so ANA alone
    // remains.
    const struct {
        QStringList escolhidos;
        QStringList para;
    } casos[] = {
        {{}, {"ANA", "BIA", "CAIO"}},
        {{"BIA"}, {"ANA", "BIA", "CAIO"}},
        {{"ANA", "CAIO"}, {"ANA", "CAIO"}},
        {{"ANA", "MARIA OPERADORA"}, {"ANA"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.escolhidos.join(",").toStdString());
        dialogs.expect(ui::Information, "Mensagens Enviadas com Sucesso!");
        EXPECT_EQ(grupoPara(c.escolhidos), c.para);
        dialogs.verify();
    }
    // Any row will do, since only those of the last case are left and one text goes to the whole
    // group.
    const QString texto = db::scalar(db(), "SELECT FIRST 1 MENSAGEM FROM CARTA").toString();
    EXPECT_TRUE(texto.endsWith(QString(80, '-') + "\nMensagens para Grupo")) << texto.toStdString();
    EXPECT_TRUE(texto.startsWith("Reuniao as 14h\n"));
}

TEST_F(Correio, grupoSemAssuntoNaoGuardaNada)
{
    // The subject is left empty on purpose, while the department and the text are filled in, so
    // the subject is the only thing missing.
    form->PageControl1->setCurrentWidget(form->TabGrupo);
    form->ParaDepto->setCurrentIndex(form->ParaDepto->findText("ENFERMAGEM"));
    form->TextoGrupo->setPlainText("sem assunto");
    dialogs.expect(ui::Warning, "Nenhuma mensagem foi enviada.");
    form->EnviarGrupo();
    EXPECT_EQ(support::countRows(*secondConnection(), "CARTA"), 0);
    // The form must not be left with a half-made record after giving up.
    EXPECT_EQ(form->Mensagens->state(), db::State::Browse);
}

TEST_F(Correio, aListaDoPeriodoIncluiODiaFinal)
{
    const QDate hoje = QDate::currentDate();
    // At 18:30 on the last day, this message would be lost if the period ended at midnight at the
    // start of that day.
    carta(kUsuario, 21, "NO DIA FINAL", QDateTime(hoje, QTime(18, 30)));
    // Forty days back lies outside the thirty-day period asked for below.
    carta(kUsuario, 22, "ANTES DO PERIODO", QDateTime(hoje.addDays(-40), QTime(9, 0)));
    // Addressed to the logged user, so it belongs in the received list and must stay out of the
    // sent one.
    carta(23, kUsuario, "RECEBIDA", QDateTime(hoje, QTime(8, 0)));
    TLista_enviados lista;
    lista.Prepara(hoje.addDays(-30), hoje);
    const QString texto = lista.render().pages.front().text();
    EXPECT_TRUE(texto.contains("NO DIA FINAL"));
    EXPECT_TRUE(texto.contains("ANA"));
    EXPECT_FALSE(texto.contains("ANTES DO PERIODO"));
    EXPECT_FALSE(texto.contains("RECEBIDA"));
    EXPECT_TRUE(texto.contains("Lista_enviados"));
    TLista_recebidos recebidas;
    // A period of one day, with equal start and end, must still take in the message of 08:00; CAIO
    // is its sender.
    recebidas.Prepara(hoje, hoje);
    EXPECT_TRUE(recebidas.render().pages.front().text().contains("CAIO"));
}

TEST_F(Correio, whatsAppPedeCelularDeOnzeDigitos)
{
    // Ten digits, one short of the eleven required, so the number is treated as not filled in.
    db::exec(db(), "UPDATE USUARIOS SET CELULAR = '7198888777' WHERE CODIGO = 22");
    db().defaultTransaction().commitRetaining();
    // Activates the form again so that it works with the shortened number.
    form->FormActivate();
    form->MensagemNova();
    form->Mensagens->field("PARA").setValue(22);
    form->Mensagens->field("ASSUNTO").setValue("X");
    form->Mensagens->field("MENSAGEM").setValue("Olá");
    dialogs.expect(ui::Information, "Número do Celular do Destinatário não está preenchido\rImpossivel enviar mensagem");
    // With false the form sends the message being written in Mensagens; the gateway test passes
    // true for the one selected in Enviadas.
    form->EnviarWhatsApp(false);
}

// Adds a loopback HTTPS gateway to the mail fixture and points the program at it through the ini
// file and two parameters.
class CorreioWhatsapp : public Correio {
protected:
    void SetUp() override
    {
        // Comes first because IniConfig and the parameters belong to the program that the base
        // brings up.
        Correio::SetUp();
        net::setExtraCaFile(certificado.certPath());
        IniConfig->writeString("whatsgw", "endereco", gateway.url("/"));
        parametro("tokenwhatappgw", "CHAVE");
        parametro("numerowhatappgw", "5571999990000");
    }
    void TearDown() override
    {
        // The extra CA file is a setting of the whole process and would otherwise reach later
        // tests.
        net::setExtraCaFile({});
        Correio::TearDown();
    }
    nettest::TestCertificate certificado;
    // Declared after the certificate, whose paths its initializer uses; swapping the two members
    // would read them before they exist.
    nettest::LoopbackHttpServer gateway{[](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "application/json", R"({"result":"success"})"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

TEST_F(CorreioWhatsapp, aMensagemEnviadaVaiAoCelularDoDestinatario)
{
    carta(kUsuario, 21, "PLANTAO");
    // The row was inserted after the form was activated, so changing to this page has to bring it
    // into Enviadas.
    form->PageControl1->setCurrentWidget(form->TabEnviados);
    ASSERT_FALSE(form->Enviadas->isEmpty());
    dialogs.expect(ui::Information, "Whatsapp enviado com sucesso para nº 5571988887777");
    form->EnviarWhatsApp(true);
    dialogs.verify();
    const auto recebidos = gateway.received();
    ASSERT_EQ(recebidos.size(), 1u);
    using nettest::HttpExchange;
    // The country code 55 is put before the stored number: 71988887777 becomes 5571988887777.
    EXPECT_EQ(HttpExchange::item(recebidos[0].body, "contact_phone_number"), "5571988887777");
    EXPECT_EQ(HttpExchange::item(recebidos[0].body, "phone_number"), "5571999990000");
    EXPECT_EQ(HttpExchange::item(recebidos[0].body, "message_body"),
              "HOSPITAL TESTE\r\nDe: MARIA OPERADORA\r\nPara: ANA\r\nAssunto: PLANTAO\r\nMensagem: texto PLANTAO\r\n"
              "msg: enviada correio Quarelsoft");
}

TEST_F(Correio, oQuadroMostraSoAsNaoLidasEMarcarTiraDaLista)
{
    TMostraMensagemCarta quadro;
    quadro.FormActivate();
    // With no messages the board is empty and its grid is disabled, which is checked before the
    // first row is inserted.
    EXPECT_TRUE(quadro.Recebidas->isEmpty());
    EXPECT_FALSE(quadro.Grid->isEnabled());

    // One message is flagged 'S' and the other has a null flag, so the unread filter must treat
    // null as unread and show only the second.
    const int lida = carta(21, kUsuario, "JA LIDA", QDateTime::currentDateTime().addSecs(-60), "S");
    const int nova = carta(22, kUsuario, "NOVA");
    quadro.FormActivate();
    ASSERT_EQ(quadro.Recebidas->recordCount(), 1);
    EXPECT_EQ(quadro.Recebidas->field("INDICE").asInteger(), nova);
    // Changing the box applies the filter at once, without another FormActivate.
    quadro.SomenteNaoLidas->setChecked(false);
    EXPECT_EQ(quadro.Recebidas->recordCount(), 2);
    quadro.SomenteNaoLidas->setChecked(true);

    // Flagged read: stored, out of the list, locked for its sender.
    quadro.Recebidas->edit();
    quadro.Recebidas->field("LIDA").setValue("S");
    quadro.Recebidas->post();
    EXPECT_TRUE(quadro.Recebidas->isEmpty());
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT LIDA FROM CARTA WHERE INDICE = :I", {{"I", nova}}).toString(), "S");
    // Unflagged: free again.
    quadro.SomenteNaoLidas->setChecked(false);
    // The filter had to be lifted first, because a message flagged as read is not in the list
    // otherwise.
    ASSERT_TRUE(quadro.Recebidas->locate("INDICE", lida));
    quadro.Recebidas->edit();
    quadro.Recebidas->field("LIDA").setValue("N");
    quadro.Recebidas->post();
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT LIDA FROM CARTA WHERE INDICE = :I", {{"I", lida}}).toString(), "N");
    // The subject is checked too, to show that posting the flag left the rest of the message as it
    // was.
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT ASSUNTO FROM CARTA WHERE INDICE = :I", {{"I", lida}}).toString(),
              "JA LIDA");
}

TEST_F(Correio, dadosPropriosPeleECancela)
{
    // Stored and committed before Vendedor is refreshed, so the dataset starts from a skin that
    // the next call could overwrite.
    db::exec(db(), "UPDATE USUARIOS SET SKIN = 'azul.skn' WHERE CODIGO = 7");
    db().defaultTransaction().commitRetaining();
    Dados->conexoes().TransFatura->commitRetaining();
    Dados->Vendedor->refresh();
    // The name Normal leaves the stored skin alone, while the skin file chosen below is stored at
    // once.
    form->PeleEscolhida("Normal");
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT SKIN FROM USUARIOS WHERE CODIGO = 7").toString(), "azul.skn");
    form->PeleEscolhida("verde.skn");
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT SKIN FROM USUARIOS WHERE CODIGO = 7").toString(), "verde.skn");

    // Taken before the edit, to show that cancelling discards the HTML change and leaves the
    // password as it was.
    const QVariant senha = db::scalar(db(), "SELECT SENHA FROM USUARIOS WHERE CODIGO = 7");
    Dados->Vendedor->edit();
    Dados->Vendedor->field("HTML").setValue("http://intranet");
    form->CancelaClick();
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT HTML FROM USUARIOS WHERE CODIGO = 7").toString(), "");
    EXPECT_EQ(db::scalar(*secondConnection(), "SELECT SENHA FROM USUARIOS WHERE CODIGO = 7"), senha);
    // The password goes through the login's own change, which asks the current one.
    modal.result<TAlteraSenha>(QDialog::Rejected);
    form->TrocarSenha();
    EXPECT_EQ(modal.count<TAlteraSenha>(), 1);
}

}  // namespace
}  // namespace correiotest

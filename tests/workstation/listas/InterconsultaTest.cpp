/*
 * Checks the list of consultation requests between specialties: its filters, its editing, its
 * export to a workbook and the WhatsApp notice sent for one request. Tests insert stays and
 * requests, call abre to log in and show the tab, then set the filter controls and press
 * Button2Click, which fills the list and, with cbexcel ticked, exports it too. File opening is
 * replaced by a callback that reads the workbook, and the messaging gateway by a local HTTPS
 * server. Messages are announced to dialogs before the click that shows them and verified after
 * it.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QRadioButton>
#include <QTabWidget>

#include "ListasFixture.h"
#include "core/xRotinasExternas.h"
#include "fixtures/net/LoopbackHttpServer.h"
#include "fixtures/net/TestCertificate.h"
#include "fixtures/xlsx/PlanilhaLida.h"
#include "platform/net/Tls.h"
#include "platform/util/IniFile.h"

namespace listastest {
namespace {

class Interconsultas : public Listas {
protected:
    // A request is a header in EXAMES1 and a line in EXAMES2 joined by A_NOTAMED. The value
    // returned is the line's SEQUENCIA, which the list is searched by; notamed gives the header's
    // number, which the workbook prints as ID.
    int pedido(int cps, const QDateTime& quando, const char* codigo = "10102019", const char* grupo = "",
               const QVariantMap& extra = {})
    {
        const int cabecalho =
            support::insertRow(db(), "EXAMES1", {{"CODIGOCPS", cps}, {"A_MEDICOS", Medico}, {"DATAHORA", quando}}, "A_NOTAMED")
                .toInt();
        QVariantMap c{{"A_NOTAMED", cabecalho}, {"A_DATA1", quando}, {"CODIGOAMB", codigo}, {"GRUPOSUS", grupo},
                      {"ESPECIALIDADE", "07"}};
        // Applied last, so a test can replace a default such as ESPECIALIDADE as well as fill
        // columns left out, such as PROGRAMADO.
        for (auto it = extra.cbegin(); it != extra.cend(); ++it)
            c.insert(it.key(), it.value());
        return support::insertRow(db(), "EXAMES2", c, "SEQUENCIA").toInt();
    }

    int notamed(int sequencia)
    {
        return db::scalar(db(), "SELECT A_NOTAMED FROM EXAMES2 WHERE SEQUENCIA = :S", {{"S", sequencia}}).toInt();
    }

    // Presses "Aplicar Filtro" with "Excel" ticked and reads the workbook handed to the opener.
    std::optional<support::PlanilhaLida> exporta()
    {
        // Stays empty when the export opens no file, so callers test it before reading cells.
        std::optional<support::PlanilhaLida> lida;
        QString aberto;
        // The lambda writes to locals of this method, so the previous opener, returned by the
        // call, must be back in place before the method ends. The workbook is read inside the
        // callback, while the export is still running.
        const AbridorArquivos anterior = DefineAbridorArquivos([&](const QString& arquivo) {
            aberto = arquivo;
            lida.emplace(arquivo);
            return true;
        });
        // Stays ticked after the method returns; a test that then wants the plain list has to
        // untick it.
        Principal->cbexcel->setChecked(true);
        Principal->Button2Click();
        DefineAbridorArquivos(anterior);
        if (!aberto.isEmpty()) {
            // A generated name, in a folder of this user alone.
            EXPECT_TRUE(aberto.endsWith(".xlsx"));
            EXPECT_EQ(QFileInfo(aberto).absolutePath(), QDir(PastaDocumentosAbertos()).absolutePath());
            // The parent of the file's folder is the one checked here: neither its group nor other
            // users may read it.
            EXPECT_EQ(QFileInfo(QFileInfo(aberto).absolutePath()).permissions() & (QFile::ReadOther | QFile::ReadGroup),
                      QFileDevice::Permissions());
        }
        return lida;
    }

    // Each call presses the filter again, so a test changes a control or a row and calls it to see
    // the effect. It walks to the end and leaves the cursor past the last row; locate a row before
    // reading fields.
    QList<int> lista()
    {
        Principal->Button2Click();
        QList<int> s;
        db::DataSet& d = *Principal->Interconsulta;
        for (d.first(); !d.eof(); d.next())
            s << d.field("SEQUENCIA").asInteger();
        return s;
    }

    void abre()
    {
        entraNoSistema();
        Principal->PageCtlPrincipal->setCurrentWidget(Principal->interconsultageral);
    }
};

TEST_F(Interconsultas, periodOptionsAndWardFilter)
{
    const int clinica = ala("CLINICA");
    const int leitoAna = leito(clinica, "C-01");
    const int cps = internacao(paciente("ANA"), leitoAna);
    // This bed record supplies the ward and bed of SETOR, "CLINICA-C-01", and is what the ward
    // filter looks at further down. The stay alone leaves SETOR blank, as BIA's row shows in the
    // export test.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leitoAna}, {"A_ALA", clinica},
                                        {"DATA", QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0))}});
    const QDate hoje = QDate::currentDate();
    // One minute before midnight, to prove that the period takes in the whole of its last day.
    const int tarde = pedido(cps, QDateTime(hoje, QTime(23, 59)));
    const int ontem = pedido(cps, QDateTime(hoje.addDays(-1), QTime(10, 0)));
    pedido(cps, QDateTime(hoje, QTime(9, 0)), "99999999");   // no interconsultation code
    // A second code that counts as a consultation request, this one with group "02".
    const int sus = pedido(cps, QDateTime(hoje, QTime(8, 0)), "05010032", "02");
    abre();
    // The period starts out as today alone: tarde and sus are in, ontem is out until data1 goes
    // back one day, which makes three.
    EXPECT_EQ(lista().size(), 2);
    EXPECT_TRUE(lista().contains(tarde));
    EXPECT_TRUE(lista().contains(sus));
    Principal->data1->setDate(hoje.addDays(-1));
    EXPECT_EQ(lista().size(), 3);
    EXPECT_TRUE(lista().contains(ontem));
    db::DataSet& d = *Principal->Interconsulta;
    // Needed because lista left the cursor past the last row.
    ASSERT_TRUE(d.locate("SEQUENCIA", tarde));
    EXPECT_EQ(d.field("NOMEPACIENTE").asString(), "ANA");
    EXPECT_EQ(d.field("SETOR").asString(), "CLINICA-C-01");

    // Evaluated: no longer pending, now among the evaluated; always under "Todos".
    db::exec(db(), "UPDATE EXAMES2 SET USERCOLETA = 7, DATACOLETA = :D WHERE SEQUENCIA = :S",
             {{"D", QDateTime::currentDateTime()}, {"S", tarde}});
    EXPECT_FALSE(lista().contains(tarde));
    Principal->OpcaoAvaliados->setChecked(true);
    EXPECT_TRUE(Principal->w_IncluirAltas->isVisibleTo(Principal));
    EXPECT_EQ(lista(), QList<int>({tarde}));
    Principal->OpcaoTodasInterconsultas->setChecked(true);
    EXPECT_EQ(lista().size(), 3);

    // The ward filter: the open stay's ward; once the bed is left, only with "Incluir as Altas".
    Principal->CarregaListasInterconsulta();
    // The combo keeps the ward's key as item data, so the ward is found by key and not by the text
    // shown.
    Principal->w_setor->setCurrentIndex(Principal->w_setor->findData(clinica));
    EXPECT_EQ(lista().size(), 3);
    db::exec(db(), "UPDATE INTER4 SET DATAFIM = :D WHERE CODIGOINT = :C", {{"D", QDateTime::currentDateTime()}, {"C", cps}});
    EXPECT_TRUE(lista().isEmpty());
    // With discharges included the closed bed record counts again, and tarde, the one evaluated
    // request, comes back.
    Principal->OpcaoAvaliados->setChecked(true);
    Principal->w_IncluirAltas->setChecked(true);
    EXPECT_EQ(lista(), QList<int>({tarde}));
    // Going back to the pending ones both hides the box and unticks it, so a tick the user can't
    // see does not go on widening the list.
    Principal->OpcaoPendentes->setChecked(true);
    EXPECT_FALSE(Principal->w_IncluirAltas->isChecked());
    EXPECT_FALSE(Principal->w_IncluirAltas->isVisibleTo(Principal));
}

// The specialty has no number here, so the click ends in the refusal. The text is built by a
// method of its own and can be checked without sending anything.
TEST_F(Interconsultas, whatsappNeedsTheSpecialtysNumberAndTheTextNamesTheRequest)
{
    const int cps = internacao(paciente("ANA"), leito(ala("CLINICA"), "C-01"));
    pedido(cps, QDateTime(QDate::currentDate(), QTime(10, 0)));
    abre();
    Principal->Button2Click();
    ASSERT_FALSE(Principal->Interconsulta->isEmpty());
    dialogs.expect(ui::Information, "O sistema só pode enviar mensagens para Especialidades com Whatsapp preenchidos");
    Principal->Button3Click();
    dialogs.verify();

    const QString texto = Principal->TextoWhatsappInterconsulta();
    EXPECT_TRUE(texto.startsWith(QString::fromUtf8("\xF0\x9F\x98\x84")));
    // The two inverted question marks are placeholders for line breaks: in the gateway test below
    // the same places hold a backslash and an n. The \r\n pairs are sent as they are.
    EXPECT_TRUE(texto.contains(QString::fromUtf8("¿Olá!¿Estamos enviando mensagem para atendimento de interconsulta "
                                                 "na especialidade PEDIATRIA para o paciente ANA\r\nAtend.:") +
                               QString::number(cps)));
    EXPECT_TRUE(texto.contains("\r\nSolicitante: DRA ANA\r\nResponder somente para o numero "));
}

// An edit made through the list has to reach EXAMES2, bring in the name that goes with the new
// user code and leave the cursor on the same request.
TEST_F(Interconsultas, editingTheEvaluationKeepsTheRow)
{
    const int cps = internacao(paciente("ANA"), leito(ala("CLINICA"), "C-01"));
    pedido(cps, QDateTime(QDate::currentDate(), QTime(10, 0)));
    const int segundo = pedido(cps, QDateTime(QDate::currentDate(), QTime(11, 0)));
    abre();
    Principal->OpcaoTodasInterconsultas->setChecked(true);
    Principal->Button2Click();
    db::DataSet& d = *Principal->Interconsulta;
    ASSERT_TRUE(d.locate("SEQUENCIA", segundo));
    d.edit();
    d.field("USERCOLETA").setValue(7);
    d.post();
    EXPECT_EQ(d.field("SEQUENCIA").asInteger(), segundo);
    EXPECT_EQ(d.field("NOMEUSERCOLETA").asString(), "USUARIO 7");
    EXPECT_EQ(db::scalar(db(), "SELECT USERCOLETA FROM EXAMES2 WHERE SEQUENCIA = :S", {{"S", segundo}}).toInt(), 7);
}

// Three requests of three days: the header row and one row per request, newest first;
// dates as dates shown "yyyy-mm-dd", empty cells for what a request lacks.
TEST_F(Interconsultas, theExportWritesTheListAsAWorkbook)
{
    const QDate hoje = QDate::currentDate();
    const int clinica = ala("CLINICA");
    const int leitoAna = leito(clinica, "C-01");
    const int ana = internacao(paciente("ANA"), leitoAna);
    // Just ANA gets a bed record, so that BIA's row shows an empty SETOR.
    support::insertRow(db(), "INTER4", {{"CODIGOINT", ana}, {"LEITO", leitoAna}, {"A_ALA", clinica},
                                        {"DATA", QDateTime(hoje.addDays(-2), QTime(0, 0))}});
    const int bia = internacao(paciente("BIA"), leito(clinica, "C-02"));
    // The hours 23:59 and 8:30 are there to be dropped: the cells expected below are the serials
    // of the bare dates.
    const int hoje1 = pedido(ana, QDateTime(hoje, QTime(23, 59)), "10102019", "",
                             {{"PROGRAMADO", QDateTime(hoje.addDays(1), QTime(8, 30))}, {"URGENTE", "S"}});
    const int ontem = pedido(bia, QDateTime(hoje.addDays(-1), QTime(10, 0)), "10102019", "",
                             {{"USERCOLETA", 7}, {"DATACOLETA", QDateTime(hoje, QTime(9, 15))}});
    const int anteontem = pedido(ana, QDateTime(hoje.addDays(-2), QTime(7, 0)), "05010032", "02");
    abre();
    Principal->OpcaoTodasInterconsultas->setChecked(true);
    // Two days back, or the oldest request would be outside the period and the sheet one row
    // short.
    Principal->data1->setDate(hoje.addDays(-2));
    dialogs.expect(ui::Information, "Excel gerado com sucesso.");
    const auto lida = exporta();
    dialogs.verify();
    ASSERT_TRUE(lida && lida->valida());
    using support::PlanilhaLida;
    EXPECT_EQ(lida->nome(), "Planilha1");
    EXPECT_EQ(lida->linhas(), 4);
    EXPECT_EQ(lida->linha(1, 11),
              QStringList({"ID", "DATA", "ATENDIMENTO", "NOME PACIENTE", "SETOR", "ESPECIALIDADE", "PROGRAMADO P/",
                           "PROFISSIONAL SOLICITANTE", "URGENTEE", "REALIZADO EM", "AVALIADO POR"}));
    // Rows and columns count from 1 and row 1 is the header, so the newest request is in row 2.
    // Its last two cells are empty because nobody has evaluated it.
    EXPECT_EQ(lida->linha(2, 11),
              QStringList({QString::number(notamed(hoje1)), PlanilhaLida::serial(hoje), QString::number(ana), "ANA",
                           "CLINICA-C-01", "PEDIATRIA", PlanilhaLida::serial(hoje.addDays(1)), "DRA ANA", "S", "", ""}));
    // The reverse case: no schedule and no urgency, but an evaluation date and the evaluator's
    // name.
    EXPECT_EQ(lida->linha(3, 11),
              QStringList({QString::number(notamed(ontem)), PlanilhaLida::serial(hoje.addDays(-1)), QString::number(bia),
                           "BIA", "", "PEDIATRIA", "", "DRA ANA", "", PlanilhaLida::serial(hoje), "USUARIO 7"}));
    EXPECT_EQ(lida->linha(4, 11),
              QStringList({QString::number(notamed(anteontem)), PlanilhaLida::serial(hoje.addDays(-2)),
                           QString::number(ana), "ANA", "CLINICA-C-01", "PEDIATRIA", "", "DRA ANA", "", "", ""}));
    // Column 10, the evaluation date, is filled in row 3 alone, so its format is read there;
    // columns 2 and 7 both have a date in row 2.
    for (int coluna : {2, 7, 10})
        EXPECT_EQ(lida->celula(coluna == 10 ? 3 : 2, coluna).formato, "yyyy-mm-dd") << coluna;
    // As after the spreadsheet application's export: the list's cursor past its last row.
    EXPECT_TRUE(Principal->Interconsulta->eof());
    // Unticked, the filter only lists.
    Principal->cbexcel->setChecked(false);
    bool abriu = false;
    // The callback sets the flag and returns true in one expression; the flag still being false
    // afterwards proves that no file was opened.
    const AbridorArquivos anterior = DefineAbridorArquivos([&](const QString&) { return abriu = true; });
    Principal->Button2Click();
    DefineAbridorArquivos(anterior);
    EXPECT_FALSE(abriu);
}

// A scheduled date typed with the year 0202 cannot be a spreadsheet date: that row says
// why and stops there, the others are written, and the closing message tells of errors.
TEST_F(Interconsultas, aRefusedRowIsReportedAndTheClosingMessageSaysSo)
{
    const QDate hoje = QDate::currentDate();
    const int ana = internacao(paciente("ANA"), leito(ala("CLINICA"), "C-01"));
    const int bom = pedido(ana, QDateTime(hoje, QTime(11, 0)));
    // The older of the two, so it lands in row 3, below the good one.
    const int errado = pedido(ana, QDateTime(hoje.addDays(-1), QTime(10, 0)), "10102019", "",
                              {{"PROGRAMADO", QDateTime(QDate(202, 1, 1), QTime(8, 0))}});
    abre();
    Principal->data1->setDate(hoje.addDays(-1));
    // Two messages from a single export: first the one for the refused row, then the closing one.
    dialogs.expect(ui::Information, "Erro: Data fora do intervalo que a planilha aceita (1900 a 9999): 01/01/0202");
    dialogs.expect(ui::Information, "Excel gerado com erros.");
    const auto lida = exporta();
    dialogs.verify();
    ASSERT_TRUE(lida && lida->valida());
    // The header and both requests: a refused row keeps its place in the sheet.
    EXPECT_EQ(lida->linhas(), 3);
    EXPECT_EQ(lida->valor(2, 1), QString::number(notamed(bom)));
    EXPECT_EQ(lida->valor(2, 8), "DRA ANA");
    // Columns 1 to 6 were written before the date in column 7 failed. Column 8 shows the stop: it
    // is empty here, while row 2 has "DRA ANA" there.
    EXPECT_EQ(lida->linha(3, 11), QStringList({QString::number(notamed(errado)), support::PlanilhaLida::serial(hoje.addDays(-1)),
                                               QString::number(ana), "ANA", "", "PEDIATRIA", "", "", "", "", ""}));
}

// The notice reaches the gateway as the form body it expects: the text with the line
// breaks the gateway reads, to "55" + the specialty's number, from the installation's number.
class InterconsultaWhatsapp : public Interconsultas {
protected:
    void SetUp() override
    {
        Interconsultas::SetUp();
        // Lets the TLS client accept the test server's certificate; without it the HTTPS request
        // to the gateway would fail.
        net::setExtraCaFile(certificado.certPath());
        // Points the notice at the local server, whose address is known once gateway has been
        // built, which happens before SetUp.
        IniConfig->writeString("whatsgw", "endereco", gateway.url("/"));
        parametro("tokenwhatappgw", "CHAVE");
        parametro("numerowhatappgw", "5571999990000");
        // The number of user 7 is the one the notice ends with, as the place to answer to.
        db::exec(db(), "UPDATE USUARIOS SET CELULAR = '71977776666' WHERE CODIGO = 7");
    }
    void TearDown() override
    {
        // The setting is kept outside the fixture, so it is emptied here, before the certificate
        // it names is destroyed with the members.
        net::setExtraCaFile({});
        Interconsultas::TearDown();
    }

    // Must stay declared before gateway: members are built in this order, and the server's
    // constructor takes the certificate and key paths from it.
    nettest::TestCertificate certificado;
    nettest::LoopbackHttpServer gateway{[](const nettest::HttpExchange&) {
                                            return nettest::HttpReply{200, "application/json", R"({"result":"success"})"};
                                        },
                                        certificado.certPath(), certificado.keyPath()};
};

TEST_F(InterconsultaWhatsapp, theGatewayReceivesTheNoticeOfTheRowUnderTheCursor)
{
    const QDate hoje = QDate::currentDate();
    const int clinica = ala("CLINICA");
    const int leitoAna = leito(clinica, "C-01");
    const int cps = internacao(paciente("ANA"), leitoAna);
    support::insertRow(db(), "INTER4", {{"CODIGOINT", cps}, {"LEITO", leitoAna}, {"A_ALA", clinica},
                                        {"DATA", QDateTime(hoje.addDays(-2), QTime(0, 0))}});
    // Without this number Button3Click stops at the refusal tested above and nothing reaches the
    // server.
    db::exec(db(), "UPDATE ESPECIALIDADE SET WHATSAPP = '71988887777' WHERE CODESP = '07'");
    pedido(cps, QDateTime(hoje, QTime(10, 0)));
    abre();
    Principal->Button2Click();
    ASSERT_EQ(Principal->Interconsulta->recordCount(), 1);
    // "55" is put before the stored 71988887777, giving 5571988887777. The sender's number below
    // already has its prefix and goes out unchanged.
    dialogs.expect(ui::Information, QString::fromUtf8("Whatsapp enviado com sucesso para nº 5571988887777"));
    Principal->Button3Click();
    dialogs.verify();

    const auto recebidos = gateway.received();
    ASSERT_EQ(recebidos.size(), 1u);
    const QByteArray& corpo = recebidos[0].body;
    using nettest::HttpExchange;
    EXPECT_EQ(recebidos[0].path(), "/api/WhatsGw/Send");
    EXPECT_EQ(HttpExchange::item(corpo, "apikey"), "CHAVE");
    EXPECT_EQ(HttpExchange::item(corpo, "phone_number"), "5571999990000");
    EXPECT_EQ(HttpExchange::item(corpo, "contact_phone_number"), "5571988887777");
    EXPECT_EQ(HttpExchange::item(corpo, "message_custom_id"), "ofbihcsrzmsw");
    EXPECT_EQ(HttpExchange::item(corpo, "message_type"), "text");
    const QString empresa = Dados->Empresas->field("RAZAOSOCIAL").asString();
    // Unlike the text checked earlier, the body has a backslash and an n in the two marked places.
    // The company name comes from the open Empresas dataset, so the expectation follows the test
    // data.
    EXPECT_EQ(HttpExchange::item(corpo, "message_body"),
              QString::fromUtf8("\xF0\x9F\x98\x84") + empresa +
                  QString::fromUtf8("\\nOlá!\\nEstamos enviando mensagem para atendimento de interconsulta na "
                                    "especialidade PEDIATRIA para o paciente ANA\r\nAtend.:") +
                  QString::number(cps) + "\r\nLeito: CLINICA-C-01\r\nData: " + hoje.toString("dd/MM/yyyy") +
                  "\r\nSolicitante: DRA ANA\r\nResponder somente para o numero 71977776666");
}

}  // namespace
}  // namespace listastest

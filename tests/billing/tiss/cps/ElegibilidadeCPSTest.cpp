// The eligibility check from the attendance record against a loopback peer: the answer
// shown, the reply kept under the TISS folder and in the attendance's image bank.
#include "OperacoesTISSFixture.h"

#include "billing/tiss/xTissCPS.h"
#include "billing/tiss/xTissErros.h"
#include "tiss/TissFixture.h"
#include "platform/db/DataSet.h"
#include "reception/record/xRegistroAtendimento.h"

#include <QCryptographicHash>
#include <QLabel>
#include <sys/stat.h>

namespace tisscpstest {
namespace {
namespace WS_UNIDADE {

using nettest::HttpReply;

// One reply of the peer and its expected effect. guarda tells whether the reply earns a row in the
// image bank; texto is only a pointer, so its text must live as long as the case.
struct CasoResposta {
    const char* nome;
    HttpReply resposta;
    ui::MessageKind caixa;
    const char* texto;
    bool guarda;
};

// An accepted receipt in the full nesting, with respostaElegibilidade around reciboElegibilidade.
// The denied replies below leave that level out, so the reader must find the receipt at either
// depth.
const QByteArray kReciboS =
    "<ans:respostaElegibilidadeWS><ans:respostaElegibilidade><ans:reciboElegibilidade>"
    "<ans:registroANS>005711</ans:registroANS><ans:numeroCarteira>0001234</ans:numeroCarteira>"
    "<ans:nomeBeneficiario>JOANA SILVA</ans:nomeBeneficiario><ans:respostaSolicitacao>S</ans:respostaSolicitacao>"
    "</ans:reciboElegibilidade></ans:respostaElegibilidade></ans:respostaElegibilidadeWS>";

// The second box of the timeout test, after the one with the transport's detail.
const QString kNaoFoi = QStringLiteral("não foi possivel consultar elegibilidade");

// Lists the replies that must be told apart: accepted, denied with and without a reason, and four
// kinds that hold no usable answer. Those four give the same warning and are not stored in the
// image bank.
std::vector<CasoResposta> casos()
{
    // Uses a default namespace in place of the ans prefix. It must be accepted like the prefixed
    // form, so the elements are to be recognised by their namespace and not by how the prefix is
    // written.
    const QByteArray semPrefixo =
        "<?xml version=\"1.0\"?><soap:Envelope xmlns:soap=\"http://schemas.xmlsoap.org/soap/envelope/\"><soap:Body>"
        "<respostaElegibilidadeWS xmlns=\"http://www.ans.gov.br/padroes/tiss/schemas\"><respostaElegibilidade>"
        "<reciboElegibilidade><respostaSolicitacao>S</respostaSolicitacao></reciboElegibilidade>"
        "</respostaElegibilidade></respostaElegibilidadeWS></soap:Body></soap:Envelope>";
    const QByteArray negadoComGlosa = envelope(
        "<ans:respostaElegibilidadeWS><ans:reciboElegibilidade><ans:respostaSolicitacao>N</ans:respostaSolicitacao>"
        "<ans:motivoNegativa><ans:codigoGlosa>1013</ans:codigoGlosa>"
        "<ans:descricaoGlosa>CARTEIRA VENCIDA</ans:descricaoGlosa></ans:motivoNegativa>"
        "</ans:reciboElegibilidade></ans:respostaElegibilidadeWS>");
    // A denial without a reason is still a denial; the box keeps the Motivo and Descrição lines
    // with nothing after them.
    const QByteArray negadoSemGlosa = envelope(
        "<ans:respostaElegibilidadeWS><ans:reciboElegibilidade><ans:respostaSolicitacao>N</ans:respostaSolicitacao>"
        "</ans:reciboElegibilidade></ans:respostaElegibilidadeWS>");
    const QByteArray falha = envelope(
        "<soapenv:Fault><faultcode>soapenv:Server</faultcode><faultstring>Erro</faultstring></soapenv:Fault>");
    // Static because the cases keep bare pointers from constData(); with a local array they would
    // dangle as soon as the function returned.
    static const QByteArray textos[] = {
        ("Liberado atendimento pelo convênio para o paciente \rJOANA SILVA"),
        ("ATENCÃO!\rConvênio não liberou atendimento para o paciente\rJOANA SILVA\rMotivo: 1013\r"
         "Descrição: CARTEIRA VENCIDA\rO atendimento vai ser colocado como pendente!"),
        ("ATENCÃO!\rConvênio não liberou atendimento para o paciente\rJOANA SILVA\rMotivo: \r"
         "Descrição: \rO atendimento vai ser colocado como pendente!"),
        ("não foi possivel consultar elegibilidade")};
    // The last case says S but in no namespace, and must not be taken for an acceptance. The HTML
    // page has an unclosed br, so it is not even well-formed XML.
    return {
        {"S com prefixo", HttpReply{.contentType = "text/xml", .body = envelope(kReciboS)}, ui::Information,
         textos[0].constData(), true},
        {"S sem prefixo", HttpReply{.contentType = "text/xml", .body = semPrefixo}, ui::Information, textos[0].constData(), true},
        {"N com glosa", HttpReply{.contentType = "text/xml", .body = negadoComGlosa}, ui::Error, textos[1].constData(), true},
        {"N sem glosa", HttpReply{.contentType = "text/xml", .body = negadoSemGlosa}, ui::Error, textos[2].constData(), true},
        {"falha 500", HttpReply{.status = 500, .contentType = "text/xml", .body = falha}, ui::Warning, textos[3].constData(),
         false},
        {"vazia", HttpReply{.contentType = "text/xml", .body = ""}, ui::Warning, textos[3].constData(), false},
        {"página HTML", HttpReply{.contentType = "text/html", .body = "<html><body><p>Manutenção<br></p></body></html>"},
         ui::Warning, textos[3].constData(), false},
        {"tags sem namespace",
         HttpReply{.contentType = "text/xml", .body = "<resposta><respostaSolicitacao>S</respostaSolicitacao></resposta>"},
         ui::Warning, textos[3].constData(), false},
    };
}

class ElegibilidadeCPS : public OperacoesTISS {};

// Runs each reply through a fresh record and checks the box, the validity of the request against
// the schema, the image rows, the file and the panel.
TEST_F(ElegibilidadeCPS, repliesGiveTheirBoxAndImageRow)
{
    for (const CasoResposta& caso : casos()) {
        SCOPED_TRACE(caso.nome);
        peer(caso.resposta);
        abreRegistro();
        // Image rows are not cleared between cases, so the check uses the difference from this
        // count.
        const int antes = linhasImagens();
        dialogs.expect(caso.caixa, QString::fromUtf8(caso.texto));
        SB4Click(*cad);
        dialogs.verify();
        ASSERT_EQ(pedidos().size(), 1u);
        EXPECT_EQ(validaPedido(pedidos().front()), QString());
        EXPECT_EQ(linhasImagens() - antes, caso.guarda ? 1 : 0);
        // The file is named after the patient and not the attendance, so repeated checks share one
        // name. It is expected even for the replies that get no image row.
        EXPECT_EQ(arquivosTISS(), QStringList{QStringLiteral("XML/ELEGIBILIDADE/PACIENTE_%1.XML").arg(contatest::kPaciente)});
        EXPECT_FALSE(cad->PanelMensagem->isVisible());
        // The panel is hidden but keeps its last text. It reads the same after a failed reply, so
        // it reports the end of the transmission and says nothing about the answer.
        EXPECT_EQ(cad->PanelMensagem->text(), QStringLiteral("Transmissão da Solicitação realizada!"));
        confereSegredo();
    }
}

// Ties the image row to its attendance through TIPO, which is "cps" followed by the attendance
// code, and to the file through its full path.
TEST_F(ElegibilidadeCPS, storedReplyIsTheAttendancesRowWithTheFile)
{
    peer(HttpReply{.contentType = "text/xml", .body = envelope(kReciboS)});
    abreRegistro();
    dialogs.expect(ui::Information, QStringLiteral("Liberado atendimento pelo convênio para o paciente \rJOANA SILVA"));
    SB4Click(*cad);
    EXPECT_EQ(linhasImagens(QStringLiteral("ELEGIBILIDADE")), 1);
    EXPECT_EQ(colunaImagem(QStringLiteral("TIPO")).toString(), QStringLiteral("cps%1").arg(codigocps));
    EXPECT_EQ(colunaImagem(QStringLiteral("DESCRICAO")).toString(), QStringLiteral("Arquivo Retorno de Elegibilidade"));
    EXPECT_EQ(colunaImagem(QStringLiteral("EXTENSAO")).toString(), QStringLiteral("XML"));
    const QString arquivo = colunaImagem(QStringLiteral("ARQUIVO")).toString();
    EXPECT_EQ(arquivo, QDir(pastaTISS()).filePath(QStringLiteral("XML/ELEGIBILIDADE/PACIENTE_%1.XML").arg(contatest::kPaciente)));
    QFile guardado(arquivo);
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    // The stored image must match the file byte for byte, so the reply may not be converted or
    // reformatted on its way into the bank.
    EXPECT_EQ(colunaImagem(QStringLiteral("IMAGEM")).toByteArray(), guardado.readAll());
}

// The card's validity goes into the request as year-month-day when the attendance has one;
// otherwise the element is left out and not sent empty.
TEST_F(ElegibilidadeCPS, cardValidityIsTheAttendancesOrNone)
{
    peer(HttpReply{.contentType = "text/xml", .body = envelope(kReciboS)});
    abreRegistro({{"A_VALIDADE", QDateTime(QDate(2027, 6, 30), QTime(0, 0))}});
    dialogs.expect(ui::Information, QStringLiteral("Liberado atendimento pelo convênio para o paciente \rJOANA SILVA"));
    SB4Click(*cad);
    // The second record is opened without a validity, against the same peer, so both requests end
    // up in one list in the order they were sent.
    abreRegistro();
    dialogs.expect(ui::Information, QStringLiteral("Liberado atendimento pelo convênio para o paciente \rJOANA SILVA"));
    SB4Click(*cad);
    const auto recebidos = pedidos();
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_TRUE(recebidos[0].contains("<ans:validadeCarteira>2027-06-30</ans:validadeCarteira>"));
    EXPECT_FALSE(recebidos[1].contains("validadeCarteira"));
    // The line break is part of the expected text: the request is written with \r\n after the
    // opening tag.
    EXPECT_TRUE(recebidos[0].contains("<ans:identificacaoPrestador>\r\n"));
    EXPECT_TRUE(recebidos[0].contains("<ans:codigoPrestadorNaOperadora>98765</ans:codigoPrestadorNaOperadora>"));
    EXPECT_TRUE(recebidos[0].contains("<ans:tipoTransacao>VERIFICA_ELEGIBILIDADE</ans:tipoTransacao>"));
}

// A peer that accepts the call and never answers must end in two boxes, first the transport's own
// and then the general warning, with no image row stored.
TEST_F(ElegibilidadeCPS, silentPeerEndsInTheTimeOutAndNothingIsLeft)
{
    peer(HttpReply{.silent = true});
    abreRegistro();
    // Boxes are recorded here instead of being expected, because the first can be compared only by
    // its beginning.
    tisstest::RegistraCaixas caixas;   // the first box ends in the transport's own detail
    SB4Click(*cad);
    ASSERT_EQ(caixas.textos.size(), 2u);
    EXPECT_TRUE(caixas.textos[0].startsWith(QStringLiteral("Erro de consumo: Tempo esgotado")));
    EXPECT_EQ(caixas.textos[1], kNaoFoi);
    EXPECT_EQ(linhasImagens(), 0);
    confereSegredo();
}

// Follows the request file through one accepted check, looking at it from inside the peer's
// answer, and then repeats the click with the TISS folder opened to others.
TEST_F(ElegibilidadeCPS, theRequestIsTheUsersAloneAndCarriesThePasswordsDigest)
{
    // A link planted under the request's name, to a file of another place: it is removed,
    // not followed, and the request is made anew for the user alone.
    ASSERT_TRUE(QDir().mkpath(pastaTISS()));
    // mkpath leaves the mode to the process's umask, and a folder open to others would be refused
    // before the planted link came into play.
    QFile::setPermissions(pastaTISS(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString alvo = pasta.filePath(QStringLiteral("alvo.txt"));
    {
        // The inner block closes the file, so its content is on disk before the link is made and
        // the program runs.
        QFile f(alvo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("intacto");
    }
    const QString pedido = QDir(pastaTISS()).filePath(QStringLiteral("verificaElegibilidade.xml"));
    ASSERT_TRUE(QFile::link(alvo, pedido));
    // Stays -1 if the peer never sees the file, and -1 does not pass as a regular file in the
    // check below.
    int modo = -1;
    // The file has to be examined while the exchange is running, since the request is not expected
    // to remain in the folder afterwards.
    peer([&](const nettest::HttpExchange&) {
        struct stat st {};
        // lstat reports on the name itself. With stat a surviving link would show up as its
        // target, a regular file, and the check would miss it.
        if (::lstat(QFile::encodeName(pedido).constData(), &st) == 0)
            modo = int(st.st_mode);
        return HttpReply{.contentType = "text/xml", .body = envelope(kReciboS)};
    });
    abreRegistro();
    dialogs.expect(ui::Information, QStringLiteral("Liberado atendimento pelo convênio para o paciente \rJOANA SILVA"));
    SB4Click(*cad);
    EXPECT_TRUE(S_ISREG(modo)) << std::oct << modo;
    // The mask keeps the permission bits together with the set-id and sticky bits; what remains
    // must be exactly read and write for the owner.
    EXPECT_EQ(modo & 07777, 0600) << std::oct << modo;
    QFile f(alvo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Had the request been written through the link, this content would have been replaced.
    EXPECT_EQ(f.readAll(), "intacto");
    const auto recebidos = pedidos();
    ASSERT_EQ(recebidos.size(), 1u);
    // The digest is expected as lower-case hexadecimal, as toHex writes it; the other check makes
    // sure the password itself appears nowhere in the request.
    const QByteArray digesto = QCryptographicHash::hash(kSenha, QCryptographicHash::Md5).toHex();
    EXPECT_TRUE(recebidos[0].contains("<ans:senhaPrestador>" + digesto + "</ans:senhaPrestador>"));
    EXPECT_FALSE(recebidos[0].contains(kSenha));
    confereSegredo();

    // A folder that other users may read (one config.ini names, or any) is refused
    // before the request is written or sent.
    for (const QFileDevice::Permissions aberta :
         {QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
              QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther,
          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::WriteGroup |
              QFileDevice::ExeGroup}) {
        // The two modes are 0755 and 0730. In the second the group may write but not read, so
        // write access alone must be enough for the refusal.
        QFile::setPermissions(pastaTISS(), aberta);
        abreRegistro();
        // The program's error handler shows the refusal.
        try {
            SB4Click(*cad);
            // Reached only when the click returned normally; an exception of another type is not
            // caught here and fails the test as well.
            ADD_FAILURE() << "a pasta aberta foi usada";
        } catch (const ErroTISS& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).startsWith(
                QStringLiteral("A pasta do TISS não é privada: a pasta %1 pode ser lida ou gravada por outros usuários")
                    .arg(pastaTISS())))
                << e.what();
        }
        // The name must be free after the refusal, which also shows that the request of the first
        // click was removed.
        EXPECT_FALSE(QFile::exists(pedido));
        // The one request counted is that of the accepted check above; the refused clicks add
        // none.
        EXPECT_EQ(pedidos().size(), 1u);
    }
    QFile::setPermissions(pastaTISS(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A required setting given by its table and column, with the message the operator gets when it is
// empty.
struct Ausente {
    const char* tabela;
    const char* coluna;
    const char* mensagem;
};

// Empties one required setting at a time. Each must stop the check with its own message and an
// abort, before a request is sent, a file written or the panel left showing.
TEST_F(ElegibilidadeCPS, missingSettingsStopBeforeAnythingIsSent)
{
    const Ausente casos[] = {
        {"CONVENIO", "USUARIOPRESTADOR", "Favor preencher o codigo \"Login Prestador\", no cadastro do convênio"},
        {"CONVENIO", "SENHAPRESTADOR", "Favor preencher o codigo \"Senha Prestador\", no cadastro do convênio"},
        {"CONVENIO", "CODCRED", "Favor preencher \"Cod. de Credenciado\", no cadastro de convênio"},
        {"EMPRESAS", "CNES", "Favor preencher \"Código CNES\", no cadastro de empresas"},
        {"CONVENIO", "HTML1", "Favor preencher \"HTML p/ Consulta de Elegibilidade do Paciente\", no cadastro de convênios"},
        {"CPS1", "MATRICULA", "Impossivel consultar elegibilidade do Paciente sem definição da matricula no atendimento"},
    };
    // One peer serves the whole loop and would accept the patient, so a check that slipped through
    // would leave a request in the list and fail.
    peer(HttpReply{.contentType = "text/xml", .body = envelope(kReciboS)});
    for (const Ausente& c : casos) {
        SCOPED_TRACE(c.coluna);
        abreRegistro();
        const QString tabela = QString::fromLatin1(c.tabela);
        // Plan and company settings are emptied in their tables after the record is open. The card
        // number belongs to the attendance, so that case opens another record with the column
        // empty.
        if (tabela == QLatin1String("CONVENIO"))
            convenio({{c.coluna, ""}});
        else if (tabela == QLatin1String("EMPRESAS"))
            empresa({{c.coluna, ""}});
        else
            abreRegistro({{c.coluna, ""}});
        dialogs.expect(ui::Information, QString::fromUtf8(c.mensagem));
        EXPECT_THROW(SB4Click(*cad), db::Abort);
        dialogs.verify();
        EXPECT_TRUE(pedidos().empty());
        EXPECT_TRUE(arquivosTISS().isEmpty());
        EXPECT_FALSE(cad->PanelMensagem->isVisible());
        // The settings are put back so that the next case lacks only its own column. HTML1 is
        // written after the plan's columns, so that it ends up holding the running peer's address.
        convenio(colunasConvenio());
        convenio({{"HTML1", servidor->url(QStringLiteral("/tiss"))}});
        empresa(colunasEmpresa());
    }
}

}  // namespace WS_UNIDADE
}  // namespace
}  // namespace tisscpstest

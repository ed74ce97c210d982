/*
 * Converts the eligibility messages between C++ structures and TISS XML. EscrevePedido writes the
 * request element by element inside a SOAP envelope; LeResposta goes the other way, turning a
 * service fault or a malformed answer into an exception and the rest into a structure. Both
 * directions share the enumeration texts: texto gives the wire form of a value and deTexto reads
 * it back. Required elements raise an XmlError when missing, optional ones become empty optionals.
 * RegistraTiposElegibilidade completes the port type with the names of the types used.
 */
#include "tools/xTissVerificaElegibilidadeTipos.h"

#include "platform/xml/Soap.h"
#include "platform/xml/XmlError.h"
#include "platform/xml/XmlWriter.h"
#include "tools/xTissVerificaElegibilidade.h"

#include <QStringList>
#include <algorithm>

namespace tissElegibilidade {

namespace {
namespace WS_UNIDADE {

const QString kTISS = QStringLiteral("http://www.ans.gov.br/padroes/tiss/schemas");
const QString kAssinatura = QStringLiteral("http://www.w3.org/2000/09/xmldsig#");

// Position is meaning in this list and the three after it: texto uses the enum's number as the
// index and daLista casts the index back to the enum. VERIFICA_ELEGIBILIDADE stands at index 6 and
// so must be the enum value 6; inserting or moving an entry without the same change in the enum
// would shift the values after it.
const QStringList kTransacoes{
    "ENVIO_LOTE_GUIAS", "ENVIO_ANEXO", "SOLIC_DEMONSTRATIVO_RETORNO", "SOLIC_STATUS_PROTOCOLO", "SOLICITACAO_PROCEDIMENTOS",
    "SOLICITA_STATUS_AUTORIZACAO", "VERIFICA_ELEGIBILIDADE", "CANCELA_GUIA", "COMUNICACAO_BENEFICIARIO", "RECURSO_GLOSA",
    "SOLIC_STATUS_RECURSO_GLOSA", "PROTOCOLO_RECEBIMENTO", "PROTOCOLO_RECEBIMENTO_ANEXO", "RECEBIMENTO_RECURSO_GLOSA",
    "DEMONSTRATIVO_ANALISE_CONTA", "DEMONSTRATIVO_PAGAMENTO", "DEMONSTRATIVO_ODONTOLOGIA", "SITUACAO_PROTOCOLO",
    "RESPOSTA_SOLICITACAO", "AUTORIZACAO_ODONTOLOGIA", "STATUS_AUTORIZACAO", "SITUACAO_ELEGIBILIDADE",
    "CANCELAMENTO_GUIA_RECIBO", "RECIBO_COMUNICACAO", "RESPOSTA_RECURSO_GLOSA"};
const QStringList kSimNao{"S", "N"};
const QStringList kVersoes{"3.03.01", "3.03.02"};
const QStringList kFalhas{"DestinatarioInvalido", "RemetenteInvalido", "LoginInvalido", "VersaoInvalida",
                          "HashInvalido",         "SchemaInvalido",    "ErroInesperadoServidor"};

// The text has to match an entry exactly, case included, once the blanks around it are gone: " N "
// gives index 1 in kSimNao, "n" gives false. On failure valor keeps what it had.
template <typename E>
bool daLista(const QStringList& lista, const QString& texto, E& valor)
{
    const qsizetype i = lista.indexOf(texto.trimmed());
    if (i < 0)
        return false;
    valor = static_cast<E>(i);
    return true;
}

// Writing: every element in the TISS namespace under the prefix the message declares.
void abre(xml::Writer& w, const QString& nome)
{
    w.startElement(QStringLiteral("ans"), nome, {});
}

// An empty value still produces the element, just without text.
void elemento(xml::Writer& w, const QString& nome, const QString& valor)
{
    abre(w, nome);
    w.text(valor);
    w.endElement();
}

// Absent and empty differ: no value leaves the element out, an empty text writes it empty.
void opcional(xml::Writer& w, const QString& nome, const std::optional<QString>& valor)
{
    if (valor)
        elemento(w, nome, *valor);
}

// Qt gives an empty text for an invalid date, so the caller has to supply a valid one.
QString data(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// Writes whichever identifiers are set, in this order; choosing among them is left to whoever
// fills the structure.
void escreve(xml::Writer& w, const ct_prestadorIdentificacao& p)
{
    opcional(w, QStringLiteral("CNPJ"), p.CNPJ);
    opcional(w, QStringLiteral("CPF"), p.CPF);
    opcional(w, QStringLiteral("codigoPrestadorNaOperadora"), p.codigoPrestadorNaOperadora);
}

// A template because origin and destination are separate types that share these two member names.
template <typename Parte>
void escreveParte(xml::Writer& w, const QString& nome, const Parte& parte)
{
    abre(w, nome);
    if (parte.identificacaoPrestador) {
        abre(w, QStringLiteral("identificacaoPrestador"));
        escreve(w, *parte.identificacaoPrestador);
        w.endElement();
    }
    opcional(w, QStringLiteral("registroANS"), parte.registroANS);
    w.endElement();
}

// The order of these calls is the order of the elements in the message. cabecalhoDe finds elements
// by name, so reading back would not reveal a changed order here.
void escreve(xml::Writer& w, const cabecalhoTransacao& c)
{
    abre(w, QStringLiteral("cabecalho"));
    abre(w, QStringLiteral("identificacaoTransacao"));
    elemento(w, QStringLiteral("tipoTransacao"), texto(c.identificacaoTransacao.tipoTransacao));
    elemento(w, QStringLiteral("sequencialTransacao"), c.identificacaoTransacao.sequencialTransacao);
    elemento(w, QStringLiteral("dataRegistroTransacao"), data(c.identificacaoTransacao.dataRegistroTransacao));
    elemento(w, QStringLiteral("horaRegistroTransacao"), c.identificacaoTransacao.horaRegistroTransacao.toString(QStringLiteral("HH:mm:ss")));
    w.endElement();
    if (c.falhaNegocio)
        elemento(w, QStringLiteral("falhaNegocio"), texto(*c.falhaNegocio));
    escreveParte(w, QStringLiteral("origem"), c.origem);
    escreveParte(w, QStringLiteral("destino"), c.destino);
    elemento(w, QStringLiteral("Padrao"), texto(c.Padrao));
    // The login block is written as a unit: either both user and password elements appear or
    // neither does.
    if (c.loginSenhaPrestador) {
        abre(w, QStringLiteral("loginSenhaPrestador"));
        elemento(w, QStringLiteral("loginPrestador"), c.loginSenhaPrestador->loginPrestador);
        elemento(w, QStringLiteral("senhaPrestador"), c.loginSenhaPrestador->senhaPrestador);
        w.endElement();
    }
    w.endElement();
}

// Reading: the child of that local name in the TISS namespace.
xml::Element filho(const xml::Element& e, const QString& nome)
{
    return e.child(nome, kTISS);
}

// Only absence is an error; an element that is present but empty passes, and the caller gets empty
// text. The name goes into the message so that a failed reading tells which element was missing.
xml::Element exigido(const xml::Element& e, const QString& nome)
{
    const xml::Element f = filho(e, nome);
    if (!f)
        throw xml::XmlError(QStringLiteral("A resposta não traz o elemento %1.").arg(nome));
    return f;
}

QString textoDe(const xml::Element& e, const QString& nome)
{
    return exigido(e, nome).text().trimmed();
}

// A present but empty element gives an optional holding an empty text, not nullopt, and callers
// that go on to convert it will see that empty text.
std::optional<QString> opcionalDe(const xml::Element& e, const QString& nome)
{
    const xml::Element f = filho(e, nome);
    return f ? std::optional<QString>(f.text().trimmed()) : std::nullopt;
}

// The type E selects the deTexto overload, so one function serves the lists and the numeric codes
// alike. The name is used only for the error message.
template <typename E>
E enumeracao(const QString& texto, const QString& nome)
{
    E valor{};
    if (!deTexto(texto, valor))
        throw xml::XmlError(QStringLiteral("Valor inválido em %1: %2").arg(nome, texto));
    return valor;
}

QDate dataDe(const QString& texto)
{
    // The first ten characters are the yyyy-MM-dd part, so a time or zone offset after the date is
    // ignored.
    const QDate d = QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw xml::XmlError(QStringLiteral("Data inválida: %1").arg(texto));
    return d;
}

ct_prestadorIdentificacao prestadorDe(const xml::Element& e)
{
    return {opcionalDe(e, QStringLiteral("CNPJ")), opcionalDe(e, QStringLiteral("CPF")),
            opcionalDe(e, QStringLiteral("codigoPrestadorNaOperadora"))};
}

// The reverse of the header writer. Elements missing from the required set or holding an unknown
// enumeration text stop the whole reading with an XmlError, so no half-filled header is returned.
cabecalhoTransacao cabecalhoDe(const xml::Element& e)
{
    cabecalhoTransacao c;
    const xml::Element id = exigido(e, QStringLiteral("identificacaoTransacao"));
    c.identificacaoTransacao.tipoTransacao =
        enumeracao<dm_tipoTransacao>(textoDe(id, QStringLiteral("tipoTransacao")), QStringLiteral("tipoTransacao"));
    c.identificacaoTransacao.sequencialTransacao = textoDe(id, QStringLiteral("sequencialTransacao"));
    c.identificacaoTransacao.dataRegistroTransacao = dataDe(textoDe(id, QStringLiteral("dataRegistroTransacao")));
    // Eight characters cover HH:mm:ss and drop fractions or a zone: "08:30:15.250" is read as
    // 08:30:15.
    c.identificacaoTransacao.horaRegistroTransacao =
        QTime::fromString(textoDe(id, QStringLiteral("horaRegistroTransacao")).left(8), QStringLiteral("HH:mm:ss"));
    // Absence means no business failure was reported; when the element is there, its code must be
    // one of the known ones.
    if (const auto falha = opcionalDe(e, QStringLiteral("falhaNegocio")))
        c.falhaNegocio = enumeracao<dm_tipoGlosa>(*falha, QStringLiteral("falhaNegocio"));
    const xml::Element origem = exigido(e, QStringLiteral("origem"));
    if (const xml::Element p = filho(origem, QStringLiteral("identificacaoPrestador"))) {
        identificacaoPrestador ip;
        // The origin's type derives from ct_prestadorIdentificacao, so the common part is assigned
        // through its base. The destination below takes the base type directly.
        static_cast<ct_prestadorIdentificacao&>(ip) = prestadorDe(p);
        c.origem.identificacaoPrestador = ip;
    }
    c.origem.registroANS = opcionalDe(origem, QStringLiteral("registroANS"));
    const xml::Element destino = exigido(e, QStringLiteral("destino"));
    if (const xml::Element p = filho(destino, QStringLiteral("identificacaoPrestador")))
        c.destino.identificacaoPrestador = prestadorDe(p);
    c.destino.registroANS = opcionalDe(destino, QStringLiteral("registroANS"));
    c.Padrao = enumeracao<dm_versao>(textoDe(e, QStringLiteral("Padrao")), QStringLiteral("Padrao"));
    if (const xml::Element l = filho(e, QStringLiteral("loginSenhaPrestador")))
        c.loginSenhaPrestador = ct_loginSenha{textoDe(l, QStringLiteral("loginPrestador")), textoDe(l, QStringLiteral("senhaPrestador"))};
    return c;
}

// Used both for the error message of an answer and for each reason of a refusal; the code is
// required, the description is not.
ct_motivoGlosa motivoDe(const xml::Element& e)
{
    return {enumeracao<dm_tipoGlosa>(textoDe(e, QStringLiteral("codigoGlosa")), QStringLiteral("codigoGlosa")),
            opcionalDe(e, QStringLiteral("descricaoGlosa"))};
}

ct_elegibilidadeRecibo reciboDe(const xml::Element& e)
{
    ct_elegibilidadeRecibo r;
    r.registroANS = textoDe(e, QStringLiteral("registroANS"));
    r.numeroCarteira = textoDe(e, QStringLiteral("numeroCarteira"));
    // No validity date is acceptable, but one that is present has to parse, as dataDe raises on
    // anything else.
    if (const auto v = opcionalDe(e, QStringLiteral("validadeCarteira")))
        r.validadeCarteira = dataDe(*v);
    r.nomeBeneficiario = textoDe(e, QStringLiteral("nomeBeneficiario"));
    r.numeroCNS = opcionalDe(e, QStringLiteral("numeroCNS"));
    if (const auto id = opcionalDe(e, QStringLiteral("identificadorBeneficiario")))
        r.identificadorBeneficiario = QByteArray::fromBase64(id->toLatin1());
    r.respostaSolicitacao =
        enumeracao<dm_simNao>(textoDe(e, QStringLiteral("respostaSolicitacao")), QStringLiteral("respostaSolicitacao"));
    // The list is set whenever the enclosing element exists, even with no reasons in it, so an
    // empty list and a missing one can be told apart.
    if (const xml::Element motivos = filho(e, QStringLiteral("motivosNegativa"))) {
        std::vector<ct_motivoGlosa> lista;
        for (const xml::Element& m : motivos.children())
            if (m.localName() == QLatin1String("motivoNegativa") && m.namespaceUri() == kTISS)
                lista.push_back(motivoDe(m));
        r.motivosNegativa = std::move(lista);
    }
    return r;
}

// The signature element as text: its name, and the text of what it holds.
Signature2 assinaturaDe(const xml::Element& e)
{
    // The text is escaped so that an ampersand or angle bracket in it cannot be taken for markup.
    // Passing both values to one arg call matters too: a "%2" inside the text is then not
    // replaced.
    return {QStringLiteral("<Signature xmlns=\"%1\">%2</Signature>").arg(kAssinatura, e.text().toHtmlEscaped()).toUtf8()};
}

}  // namespace WS_UNIDADE
}  // namespace

using namespace WS_UNIDADE;

// value() returns an empty text for an index outside the list, where at() would assert. The three
// overloads that follow behave the same way.
QString texto(dm_tipoTransacao valor)
{
    return kTransacoes.value(int(valor));
}

QString texto(dm_simNao valor)
{
    return kSimNao.value(int(valor));
}

QString texto(dm_versao valor)
{
    return kVersoes.value(int(valor));
}

QString texto(st_tissFault valor)
{
    return kFalhas.value(int(valor));
}

// Unlike the lists above, the enum's number is itself the code, so 1001 is written as "1001".
QString texto(dm_tipoGlosa valor)
{
    return QString::number(int(valor));
}

bool deTexto(const QString& t, dm_tipoTransacao& valor)
{
    return daLista(kTransacoes, t, valor);
}

bool deTexto(const QString& t, dm_simNao& valor)
{
    return daLista(kSimNao, t, valor);
}

bool deTexto(const QString& t, dm_versao& valor)
{
    return daLista(kVersoes, t, valor);
}

bool deTexto(const QString& t, st_tissFault& valor)
{
    return daLista(kFalhas, t, valor);
}

// Accepts exactly four characters that form a listed code. "1025" passes; "1026" is a number but
// falls between two ranges; "01001" would convert to 1001 but has five characters. valor is
// written only on success.
bool deTexto(const QString& t, dm_tipoGlosa& valor)
{
    const QString limpo = t.trimmed();
    bool numero = false;
    const int codigo = limpo.toInt(&numero);
    if (!numero || limpo.size() != 4 || !std::binary_search(codigosGlosa().begin(), codigosGlosa().end(), codigo))
        return false;
    valor = static_cast<dm_tipoGlosa>(codigo);
    return true;
}

// Built on the first call and then shared. Returning a reference to the same vector is what lets
// the caller above take begin and end from two separate calls.
const std::vector<int>& codigosGlosa()
{
    static const std::vector<int> codigos = [] {
        // Both ends are included: 1001 to 1025 adds 25 codes. The ranges must stay in ascending
        // order without overlap, because the result is searched with binary_search and is not
        // sorted afterwards. Gaps are real: 3099 belongs to no range and is refused.
        const std::pair<int, int> faixas[] = {{1001, 1025}, {1101, 1104}, {1201, 1218}, {1301, 1323}, {1401, 1438},
                                              {1501, 1509}, {1601, 1615}, {1701, 1749}, {1801, 1840}, {1901, 1918},
                                              {2001, 2015}, {2101, 2115}, {2201, 2213}, {2301, 2310}, {2401, 2424},
                                              {2501, 2516}, {2601, 2614}, {2701, 2718}, {2801, 2822}, {2901, 2909},
                                              {3001, 3098}, {3100, 3155}, {5001, 5060}};
        std::vector<int> todos;
        for (const auto& [de, ate] : faixas)
            for (int c = de; c <= ate; ++c)
                todos.push_back(c);
        return todos;
    }();
    return codigos;
}

// The message carries the fault's text for logs and dialogs, while the tissFault member lets a
// handler branch on the value. The message is built from the parameter because the base is
// constructed before the member is set.
tissFaultWS::tissFaultWS(st_tissFault falha)
    : std::runtime_error(("tissFaultWS: " + texto(falha)).toStdString()), tissFault(falha)
{
}

QByteArray EscrevePedido(const pedidoElegibilidadeWS& pedido)
{
    return xml::soap::envelope([&](xml::Writer& w) {
        // The one element opened with the namespace address, which declares the ans prefix. Those
        // inside are opened through abre with the prefix alone and depend on this declaration.
        w.startElement(QStringLiteral("ans"), QStringLiteral("pedidoElegibilidadeWS"), kTISS);
        escreve(w, pedido.cabecalho);
        const ct_elegibilidadeVerifica& e = pedido.pedidoElegibilidade;
        abre(w, QStringLiteral("pedidoElegibilidade"));
        abre(w, QStringLiteral("dadosPrestador"));
        opcional(w, QStringLiteral("codigoPrestadorNaOperadora"), e.dadosPrestador.codigoPrestadorNaOperadora);
        opcional(w, QStringLiteral("cpfContratado"), e.dadosPrestador.cpfContratado);
        opcional(w, QStringLiteral("cnpjContratado"), e.dadosPrestador.cnpjContratado);
        elemento(w, QStringLiteral("nomeContratado"), e.dadosPrestador.nomeContratado);
        w.endElement();
        elemento(w, QStringLiteral("numeroCarteira"), e.numeroCarteira);
        elemento(w, QStringLiteral("nomeBeneficiario"), e.nomeBeneficiario);
        opcional(w, QStringLiteral("numeroCNS"), e.numeroCNS);
        // Binary data travels as Base64 text; the element is left out when no identifier is set.
        if (e.identificadorBeneficiario)
            elemento(w, QStringLiteral("identificadorBeneficiario"), QString::fromLatin1(e.identificadorBeneficiario->toBase64()));
        if (e.validadeCarteira)
            elemento(w, QStringLiteral("validadeCarteira"), data(*e.validadeCarteira));
        w.endElement();
        // Written as the caller filled it; nothing is computed here, so it has to be set before
        // the call.
        elemento(w, QStringLiteral("hash"), pedido.hash);
        w.endElement();
    });
}

// Faults are examined before the message itself, so that a fault the service describes in TISS
// terms reaches the caller as a tissFaultWS with its value. A missing body or detail gives an
// empty element, which tests false and lets the lookup go on.
respostaElegibilidadeWS LeResposta(const xml::Document& resposta)
{
    const QString soap = QString::fromLatin1(xml::soap::kEnvelopeNamespace);
    const xml::Element corpo = resposta.root().child(QStringLiteral("Body"), soap);
    const xml::Element falha = corpo ? corpo.child(QStringLiteral("Fault"), soap) : xml::Element();
    if (falha) {
        // Asked for without a namespace, since SOAP 1.1 leaves the children of a fault
        // unqualified.
        const xml::Element detalhe = falha.child(QStringLiteral("detail"));
        const xml::Element tiss = detalhe ? detalhe.child(QStringLiteral("tissFaultWS"), kTISS) : xml::Element();
        if (tiss)
            throw tissFaultWS(enumeracao<st_tissFault>(textoDe(tiss, QStringLiteral("tissFault")), QStringLiteral("tissFault")));
    }
    // A fault without the TISS detail also gets here and is left to replyBody.
    const xml::Element mensagem = xml::soap::replyBody(resposta);
    if (!mensagem || mensagem.localName() != QLatin1String("respostaElegibilidadeWS") || mensagem.namespaceUri() != kTISS)
        throw xml::XmlError(QStringLiteral("A resposta não traz o elemento respostaElegibilidadeWS."));
    respostaElegibilidadeWS r;
    r.cabecalho = cabecalhoDe(exigido(mensagem, QStringLiteral("cabecalho")));
    const xml::Element re = exigido(mensagem, QStringLiteral("respostaElegibilidade"));
    // Error message and receipt are both optional and independent at this point; a caller has to
    // test which one is set before using it.
    if (const xml::Element erro = filho(re, QStringLiteral("mensagemErro")))
        r.respostaElegibilidade.mensagemErro = motivoDe(erro);
    if (const xml::Element recibo = filho(re, QStringLiteral("reciboElegibilidade")))
        r.respostaElegibilidade.reciboElegibilidade = reciboDe(recibo);
    r.hash = textoDe(mensagem, QStringLiteral("hash"));
    // Not looked up through filho, because the signature element belongs to the XML signature
    // namespace and not to the TISS one.
    if (const xml::Element assinatura = mensagem.child(QStringLiteral("Signature")))
        r.Signatures = assinaturaDe(assinatura);
    return r;
}

void RegistraTiposElegibilidade()
{
    const xml::soap::PortType* registrada = xml::soap::registeredPortType(QStringLiteral("tissVerificaElegibilidade_PortType"));
    // Works on a copy of the port type already registered, keeping what it holds, and falls back
    // to a fresh one when there is none.
    xml::soap::PortType porta = registrada ? *registrada : tissVerificaElegibilidade_PortType();
    const QStringList tipos{"pedidoElegibilidadeWS", "respostaElegibilidadeWS", "cabecalhoTransacao", "identificacaoTransacao",
                            "origem", "destino", "ct_prestadorIdentificacao", "ct_loginSenha", "ct_elegibilidadeVerifica",
                            "ct_contratadoDados", "contratadoExecutante", "ct_respostaElegibilidade",
                            "ct_elegibilidadeRecibo", "ct_motivoGlosa", "tissFaultWS", "identificacaoPrestador",
                            "Signature", "dm_tipoTransacao", "dm_simNao", "dm_versao", "st_tissFault", "dm_tipoGlosa",
                            "motivosNegativa", "st_registroANS", "st_hora", "st_texto7", "st_texto12", "st_texto14",
                            "st_texto15", "st_texto20", "st_texto32", "st_texto70", "st_texto500", "st_CNPJ", "st_CPF",
                            "st_data"};
    // Only missing names are appended. The first two are already in a fresh port type, and this
    // test keeps them from appearing twice.
    for (const QString& t : tipos)
        if (std::find(porta.types.begin(), porta.types.end(), t) == porta.types.end())
            porta.types.push_back(t);
    // Additions were made to the copy, so it has to be registered again to take effect.
    xml::soap::registerPortType(porta);
}

}  // namespace tissElegibilidade

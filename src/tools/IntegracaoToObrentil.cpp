/*
 * A SOAP client for a patient triage service, with the reading and writing of its messages.
 * CriaIntegracaoWS settles the address and namespace, from its arguments, the ini section
 * "triagemws" or a WSDL, and hands out a proxy only when both are known and the address passes
 * EnderecoPermitidoIntegracaoWS. Each proxy method passes its arguments by position to one shared
 * call routine, which takes the parameter names from the table in PortTypeIntegracaoWS. Answers
 * come back either as plain text or as an object built by the Le functions, and the Escreve
 * functions write the same objects as XML.
 */
#include "tools/IntegracaoToObrentil.h"

#include "data/xDados.h"
#include "platform/net/Http.h"
#include "platform/util/IniFile.h"
#include "platform/xml/XmlWriter.h"

#include <QHostAddress>
#include <QUrl>

#include <cmath>
#include <stdexcept>

namespace {
namespace WS_UNIDADE {

using xml::soap::Parameter;

const QString kTexto = QStringLiteral("string");
const QString kDTO = QStringLiteral("integracaoPacienteRetornoDTO");
const QString kXsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");

// Describes parameters that are all of type string, in the order given; that order is the one the
// values must follow.
std::vector<Parameter> textos(std::initializer_list<const char*> nomes)
{
    std::vector<Parameter> lista;
    for (const char* nome : nomes)
        lista.push_back({QString::fromLatin1(nome), kTexto});
    return lista;
}

// Reads a key of the "triagemws" section without its surrounding blanks. When no ini file is
// loaded, `padrao` comes back as it is.
QString configuracao(const QString& chave, const QString& padrao = {})
{
    return IniConfig ? IniConfig->readString(QStringLiteral("triagemws"), chave, padrao).trimmed() : padrao;
}

// XML Schema allows both "true" and "1" for a set nil attribute, so either one marks the element
// as having no value. An absent attribute reads as not nil.
bool nulo(const xml::Element& e)
{
    const QString nil = e.attribute(QStringLiteral("nil"), kXsi).trimmed();
    return nil == QLatin1String("true") || nil == QLatin1String("1");
}

// The proxy behind IntegracaoWS. It keeps its own client settings and service description, and
// each method only names its operation and lists its values; the methods differ in whether `texto`
// or `resposta` unpacks the result.
class IntegracaoWSSoap final : public IntegracaoWS {
public:
    explicit IntegracaoWSSoap(ClienteSoap cliente)
        : cliente_(std::move(cliente)), porta_(PortTypeIntegracaoWS(cliente_.namespaceAlvo))
    {
    }

    QString admissaoPaciente(
        const QString& nome, const QString& dataNascimento, const QString& sexo, const QString& nomeMae,
        const QString& nomePai, const QString& nomeRecepcionista, const QString& NATURALIDADE,
        const QString& PRIORITARIO, const QString& NACIONALIDADE, const QString& RG, const QString& ORGAO_EXPEDIDOR,
        const QString& CPF, const QString& CARTAO_SUS, const QString& PRONTUARIO, const QString& LOGRADOURO,
        const QString& NUMERO, const QString& COMPLEMENTO, const QString& BAIRRO, const QString& CIDADE,
        const QString& ESTADO, const QString& CEP, const QString& ESCOLARIDADE, const QString& ESTADO_CIVIL,
        const QString& RACA, const QString& ORIGEM, const QString& TIPO_CHEGADA, const QString& NECESSIDADES_PACIENTE,
        const QString& OBSERVACAO, const QString& PERTENCES, const QString& PLANO_SAUDE, const QString& NUMERO_PLANO,
        const QString& VALIDADE, const QString& NOME_ACOMPANHANTE, const QString& TELEFONE_ACOMPANHANTE,
        const QString& CELULAR_ACOMPANHANTE, const QString& PARENTESCO, const QString& LOGRADOURO_ACOMPANHANTE,
        const QString& NUMERO_ACOMPANHANTE, const QString& COMPLEMENTO_ACOMPANHANTE,
        const QString& BAIRRO_ACOMPANHANTE, const QString& CIDADE_ACOMPANHANTE, const QString& ESTADO_ACOMPANHANTE,
        const QString& CEP_ACOMPANHANTE, const QString& SENHA, const QString& ATENDIMENTO,
        const QString& DATA_ATENDIMENTO, const QString& CLASSIFICADO, const QString& ID_PACIENTE,
        const QString& ESTABELECIMENTOSAUDE, const QString& PORTA_ENTRADA) override
    {
        // The values must stand in the same order as the names listed for this operation in
        // PortTypeIntegracaoWS. Only their number is checked: two swapped strings would be sent
        // under each other's names without an error. A new field therefore has to be added at the
        // same position in both lists.
        return texto(QStringLiteral("admissaoPaciente"),
                     {nome,
                      dataNascimento,
                      sexo,
                      nomeMae,
                      nomePai,
                      nomeRecepcionista,
                      NATURALIDADE,
                      PRIORITARIO,
                      NACIONALIDADE,
                      RG,
                      ORGAO_EXPEDIDOR,
                      CPF,
                      CARTAO_SUS,
                      PRONTUARIO,
                      LOGRADOURO,
                      NUMERO,
                      COMPLEMENTO,
                      BAIRRO,
                      CIDADE,
                      ESTADO,
                      CEP,
                      ESCOLARIDADE,
                      ESTADO_CIVIL,
                      RACA,
                      ORIGEM,
                      TIPO_CHEGADA,
                      NECESSIDADES_PACIENTE,
                      OBSERVACAO,
                      PERTENCES,
                      PLANO_SAUDE,
                      NUMERO_PLANO,
                      VALIDADE,
                      NOME_ACOMPANHANTE,
                      TELEFONE_ACOMPANHANTE,
                      CELULAR_ACOMPANHANTE,
                      PARENTESCO,
                      LOGRADOURO_ACOMPANHANTE,
                      NUMERO_ACOMPANHANTE,
                      COMPLEMENTO_ACOMPANHANTE,
                      BAIRRO_ACOMPANHANTE,
                      CIDADE_ACOMPANHANTE,
                      ESTADO_ACOMPANHANTE,
                      CEP_ACOMPANHANTE,
                      SENHA,
                      ATENDIMENTO,
                      DATA_ATENDIMENTO,
                      CLASSIFICADO,
                      ID_PACIENTE,
                      ESTABELECIMENTOSAUDE,
                      PORTA_ENTRADA});
    }
    std::unique_ptr<integracaoPacienteRetornoDTO> obterPacienteClassificado(const QString& estabelecimento,
                                                                            const QString& departamento) override
    {
        return resposta(QStringLiteral("obterPacienteClassificado"), {estabelecimento, departamento});
    }
    QString registrarInicioAtendimentoMedico(const QString& atendimento, const QString& dataInicioAtendimento) override
    {
        return texto(QStringLiteral("registrarInicioAtendimentoMedico"), {atendimento, dataInicioAtendimento});
    }
    QString registrarFinalAtendimentoMedico(const QString& atendimento, const QString& dataFinalAtendimento,
                                            const QString& nomeMedico, const QString& crm,
                                            const QString& tipoAlta) override
    {
        return texto(QStringLiteral("registrarFinalAtendimentoMedico"),
                     {atendimento, dataFinalAtendimento, nomeMedico, crm, tipoAlta});
    }
    QString registrarEvasaoPaciente(const QString& atendimento) override
    {
        return texto(QStringLiteral("registrarEvasaoPaciente"), {atendimento});
    }
    QString registrarRealocacaoPaciente(const QString& atendimento) override
    {
        return texto(QStringLiteral("registrarRealocacaoPaciente"), {atendimento});
    }
    QString callBack(const QString& codRetorno, const QString& msgRetorno, const QString& triagem) override
    {
        return texto(QStringLiteral("callBack"), {codRetorno, msgRetorno, triagem});
    }
    std::unique_ptr<integracaoPacienteRetornoDTO> obterHistoricoPacienteClassificado(
        const QString& atendimento) override
    {
        return resposta(QStringLiteral("obterHistoricoPacienteClassificado"), {atendimento});
    }
    QString tempoRegistroPaciente(double tempo, const QString& atendimento) override
    {
        // The one numeric parameter: it goes out as text like the others, in the form XML Schema
        // gives a double.
        return texto(QStringLiteral("tempoRegistroPaciente"), {TextoXsdDouble(tempo), atendimento});
    }
    QString registrarAltaPaciente(const QString& atendimento, const QString& data) override
    {
        return texto(QStringLiteral("registrarAltaPaciente"), {atendimento, data});
    }
    QString obterVersaoWebService() override { return texto(QStringLiteral("obterVersaoWebService"), {}); }

private:
    // Makes the call that all the operations share: finds the description, pairs its names with
    // the values by index, sends the wrapped request and picks the result element out of the
    // answer.
    xml::Element chama(const QString& operacao, const QStringList& valores)
    {
        const xml::soap::Operation* op = porta_.operation(operacao);
        // An unknown operation or a wrong number of values is a programming error, caught before
        // anything is sent. It also keeps the indexing below within `op->parameters`.
        if (!op || op->parameters.size() != size_t(valores.size()))
            throw std::logic_error("operação do IntegracaoWS sem descrição");
        xml::soap::Parameters parametros;
        for (qsizetype i = 0; i < valores.size(); ++i)
            parametros.emplace_back(op->parameters[size_t(i)].name, valores[i]);
        const xml::Document resposta = xml::soap::call(
            cliente_.url, porta_, xml::soap::wrappedRequest(porta_, operacao, parametros), cliente_.tempoLimiteMs);
        return xml::soap::wrappedResult(porta_, resposta);   // the element keeps the document alive
    }
    // A missing result and a nil one both give a null QString, so isEmpty() does not tell them
    // from an empty text; isNull() is what marks them.
    QString texto(const QString& operacao, const QStringList& valores)
    {
        const xml::Element resultado = chama(operacao, valores);
        return resultado && !nulo(resultado) ? resultado.text() : QString();
    }
    // Does not return a null pointer: a missing or nil result gives an object with nothing filled
    // in, so callers have to look at `msg` and `paciente` to know whether something came.
    std::unique_ptr<integracaoPacienteRetornoDTO> resposta(const QString& operacao, const QStringList& valores)
    {
        const xml::Element resultado = chama(operacao, valores);
        if (!resultado || nulo(resultado))
            return std::make_unique<integracaoPacienteRetornoDTO>();
        return LeIntegracaoPacienteRetornoDTO(resultado);
    }

    // Must stay declared before `porta_`: members are initialized in declaration order, and
    // `porta_` is built from this one's namespace. The constructor reads it from here because its
    // own parameter has already been moved from.
    ClienteSoap cliente_;
    xml::soap::PortType porta_;
};

}  // namespace WS_UNIDADE
}  // namespace

// Describes the service as data: its operations, the names and types of their parameters and the
// type of each result. The target namespace comes from the caller because it depends on the
// installation, so the description is rebuilt for each proxy.
xml::soap::PortType PortTypeIntegracaoWS(const QString& namespaceAlvo)
{
    using namespace WS_UNIDADE;
    xml::soap::PortType porta;
    porta.name = QStringLiteral("IntegracaoWS");
    porta.targetNamespace = namespaceAlvo;
    porta.encoding = QStringLiteral("UTF-8");
    porta.style = xml::soap::ParameterStyle::Wrapped;
    porta.resultElement = QStringLiteral("return");
    porta.types = {QStringLiteral("pacienteResposta"), kDTO};
    // Each entry holds the operation's name, its parameters in sending order and its result type.
    // The proxy looks entries up by name, so a name changed here must change in the matching
    // method too, or `chama` throws.
    porta.operations = {
        {QStringLiteral("admissaoPaciente"),
         textos({"nome",
                 "dataNascimento",
                 "sexo",
                 "nomeMae",
                 "nomePai",
                 "nomeRecepcionista",
                 "NATURALIDADE",
                 "PRIORITARIO",
                 "NACIONALIDADE",
                 "RG",
                 "ORGAO_EXPEDIDOR",
                 "CPF",
                 "CARTAO_SUS",
                 "PRONTUARIO",
                 "LOGRADOURO",
                 "NUMERO",
                 "COMPLEMENTO",
                 "BAIRRO",
                 "CIDADE",
                 "ESTADO",
                 "CEP",
                 "ESCOLARIDADE",
                 "ESTADO_CIVIL",
                 "RACA",
                 "ORIGEM",
                 "TIPO_CHEGADA",
                 "NECESSIDADES_PACIENTE",
                 "OBSERVACAO",
                 "PERTENCES",
                 "PLANO_SAUDE",
                 "NUMERO_PLANO",
                 "VALIDADE",
                 "NOME_ACOMPANHANTE",
                 "TELEFONE_ACOMPANHANTE",
                 "CELULAR_ACOMPANHANTE",
                 "PARENTESCO",
                 "LOGRADOURO_ACOMPANHANTE",
                 "NUMERO_ACOMPANHANTE",
                 "COMPLEMENTO_ACOMPANHANTE",
                 "BAIRRO_ACOMPANHANTE",
                 "CIDADE_ACOMPANHANTE",
                 "ESTADO_ACOMPANHANTE",
                 "CEP_ACOMPANHANTE",
                 "SENHA",
                 "ATENDIMENTO",
                 "DATA_ATENDIMENTO",
                 "CLASSIFICADO",
                 "ID_PACIENTE",
                 "ESTABELECIMENTOSAUDE",
                 "PORTA_ENTRADA"}),
         kTexto},
        {QStringLiteral("obterPacienteClassificado"), textos({"estabelecimento", "departamento"}), kDTO},
        {QStringLiteral("registrarInicioAtendimentoMedico"), textos({"atendimento", "dataInicioAtendimento"}), kTexto},
        {QStringLiteral("registrarFinalAtendimentoMedico"),
         textos({"atendimento", "dataFinalAtendimento", "nomeMedico", "crm", "tipoAlta"}), kTexto},
        {QStringLiteral("registrarEvasaoPaciente"), textos({"atendimento"}), kTexto},
        {QStringLiteral("registrarRealocacaoPaciente"), textos({"atendimento"}), kTexto},
        {QStringLiteral("callBack"), textos({"codRetorno", "msgRetorno", "triagem"}), kTexto},
        {QStringLiteral("obterHistoricoPacienteClassificado"), textos({"atendimento"}), kDTO},
        {QStringLiteral("tempoRegistroPaciente"),
         {{QStringLiteral("tempo"), QStringLiteral("double")}, {QStringLiteral("atendimento"), kTexto}},
         kTexto},
        {QStringLiteral("registrarAltaPaciente"), textos({"atendimento", "data"}), kTexto},
        {QStringLiteral("obterVersaoWebService"), {}, kTexto},
    };
    return porta;
}

// Goes through the member table, so the elements come out in its order. A field that was never
// specified is left out altogether, while one specified as an empty text still gets its element;
// the reader keeps the same distinction.
void EscrevePacienteResposta(xml::Writer& writer, const QString& elemento, const pacienteResposta& paciente)
{
    writer.startElement(elemento);
    for (const auto& membro : pacienteResposta::membros()) {
        const Especificado<QString>& campo = paciente.*membro.campo;
        if (campo.especificado())
            writer.textElement(QString::fromLatin1(membro.nome), campo.valor());
    }
    writer.endElement();
}

void EscreveIntegracaoPacienteRetornoDTO(xml::Writer& writer, const QString& elemento,
                                         const integracaoPacienteRetornoDTO& resposta)
{
    writer.startElement(elemento);
    if (resposta.msg.especificado())
        writer.textElement(QStringLiteral("msg"), resposta.msg.valor());
    // A response without a patient has no "paciente" element at all, rather than an empty one.
    if (resposta.paciente)
        EscrevePacienteResposta(writer, QStringLiteral("paciente"), *resposta.paciente);
    writer.endElement();
}

// Fills the fields by matching each child's name against the member table. Names that are not in
// the table are ignored, the order of the children does not matter, and if a name is repeated the
// last one that is not nil wins.
std::unique_ptr<pacienteResposta> LePacienteResposta(const xml::Element& elemento)
{
    auto paciente = std::make_unique<pacienteResposta>();
    for (const xml::Element& filho : elemento.children()) {
        // A nil child leaves its field unspecified, just as if the element were absent.
        if (WS_UNIDADE::nulo(filho))
            continue;
        // The local name carries no namespace prefix, so the match does not depend on how the
        // sender qualifies its elements. It is converted once here because the table holds plain
        // character strings.
        const QByteArray nome = filho.localName().toLatin1();
        for (const auto& membro : pacienteResposta::membros())
            if (nome == membro.nome) {
                (*paciente).*membro.campo = filho.text();
                break;
            }
    }
    return paciente;
}

// Both parts are optional: an absent or nil "msg" stays unspecified, and an absent or nil
// "paciente" leaves the pointer null. The result itself is always an object.
std::unique_ptr<integracaoPacienteRetornoDTO> LeIntegracaoPacienteRetornoDTO(const xml::Element& elemento)
{
    auto resposta = std::make_unique<integracaoPacienteRetornoDTO>();
    if (const xml::Element msg = elemento.child(QStringLiteral("msg")); msg && !WS_UNIDADE::nulo(msg))
        resposta->msg = msg.text();
    if (const xml::Element paciente = elemento.child(QStringLiteral("paciente"));
        paciente && !WS_UNIDADE::nulo(paciente))
        resposta->paciente = LePacienteResposta(paciente);
    return resposta;
}

// XML Schema spells the special values NaN, INF and -INF, which differ from what QString::number
// writes, so they are handled before it.
QString TextoXsdDouble(double valor)
{
    if (std::isnan(valor))
        return QStringLiteral("NaN");
    if (std::isinf(valor))
        return valor > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // The shortest text that reads back as the same double: 0.1 gives "0.1", with no trailing
    // digits. QString::number ignores the user's locale, so the decimal mark is a point.
    return QString::number(valor, 'g', QLocale::FloatingPointShortest);
}

// Puts the address together from the keys "host", "porta" and "caminho". With only the host set,
// the result is https, that host, port 8080 and the default path. Without a host it is empty,
// which CriaIntegracaoWS takes as not configured.
QString EnderecoPadraoIntegracaoWS()
{
    using WS_UNIDADE::configuracao;
    QString host = configuracao(QStringLiteral("host"));
    if (host.isEmpty())
        return {};
    // https unless the host key itself begins with a scheme; that prefix is cut off here and put
    // back at the end, so that it does not appear twice.
    QString esquema = QStringLiteral("https://");
    if (host.startsWith(QLatin1String("https://"), Qt::CaseInsensitive)) {
        host = host.mid(8);
    } else if (host.startsWith(QLatin1String("http://"), Qt::CaseInsensitive)) {
        esquema = QStringLiteral("http://");
        host = host.mid(7);
    }
    // The path brings its own leading slash, and the port has to follow the host directly:
    // "servidor/" must become "servidor" before ":8080" is added.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    const QString porta = configuracao(QStringLiteral("porta"), QStringLiteral("8080"));
    QString caminho = configuracao(QStringLiteral("caminho"), QStringLiteral("/api/access/connect"));
    if (!caminho.startsWith(QLatin1Char('/')))
        caminho.prepend(QLatin1Char('/'));
    // An empty port leaves out the colon as well, so the scheme's usual port applies.
    return esquema + host + (porta.isEmpty() ? QString() : QLatin1Char(':') + porta) + caminho;
}

// Decides whether calls may go to an address. https is accepted for any host; plain http only for
// this same machine, or for any host when the ini key "permitehttp" is "S" in either case. Other
// schemes, and text in which no host can be found, are refused.
bool EnderecoPermitidoIntegracaoWS(const QString& endereco)
{
    const QUrl url(endereco);
    if (url.host().isEmpty())
        return false;
    const QString esquema = url.scheme().toLower();
    if (esquema == QLatin1String("https"))
        return true;
    if (esquema != QLatin1String("http"))
        return false;
    const QHostAddress ip(url.host());
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || (!ip.isNull() && ip.isLoopback()))
        return true;
    return WS_UNIDADE::configuracao(QStringLiteral("permitehttp")).toUpper() == QLatin1String("S");
}

// A null result means that no usable address or namespace was found, so callers must test it
// before the first call. When HTTPRIO is given, its fields are filled in along the way, and they
// may have changed even if the result is null.
std::unique_ptr<IntegracaoWS> CriaIntegracaoWS(bool UseWSDL, const QString& Addr, ClienteSoap* HTTPRIO)
{
    ClienteSoap proprio;
    ClienteSoap& cliente = HTTPRIO ? *HTTPRIO : proprio;
    QString endereco = Addr.trimmed();
    if (endereco.isEmpty()) {
        endereco = EnderecoPadraoIntegracaoWS();
        if (endereco.isEmpty())
            return nullptr;
        // Added only to the configured address; one passed in Addr is used as it stands and must
        // already point to the WSDL.
        if (UseWSDL)
            endereco += QStringLiteral("?wsdl");
    }
    // The calls carry patients' names, CPF and addresses.
    if (!EnderecoPermitidoIntegracaoWS(endereco))
        return nullptr;
    // The namespace is taken from the client's own setting first, then from the ini file, and last
    // from the WSDL when one is read.
    if (cliente.namespaceAlvo.isEmpty())
        cliente.namespaceAlvo = WS_UNIDADE::configuracao(QStringLiteral("namespace"));
    if (UseWSDL) {
        cliente.wsdlLocation = endereco;
        net::HttpRequest pedido;
        pedido.url = endereco;
        pedido.timeoutMs = cliente.tempoLimiteMs;
        const xml::Document wsdl = xml::Document::parse(net::sendChecked(pedido).body);
        // Calls go to the address published in the WSDL for this service and port, not to the one
        // the WSDL was fetched from, and it replaces any address the client had.
        cliente.url = xml::soap::wsdlAddress(wsdl, cliente.servico, cliente.porta);
        if (cliente.namespaceAlvo.isEmpty())
            cliente.namespaceAlvo = xml::soap::wsdlTargetNamespace(wsdl);
    } else {
        cliente.url = endereco;
    }
    // Without an address or a namespace no call could be right: no proxy. The address a
    // WSDL gives is held to the same rule as the configured one.
    if (cliente.url.isEmpty() || cliente.namespaceAlvo.isEmpty() || !EnderecoPermitidoIntegracaoWS(cliente.url))
        return nullptr;
    // The proxy receives a copy of the settings, so later changes to HTTPRIO do not reach it, and
    // `proprio` may go out of scope.
    return std::make_unique<WS_UNIDADE::IntegracaoWSSoap>(cliente);
}

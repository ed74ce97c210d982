/*
 * Asks a REST service for the risk classification of one attendance and turns the JSON reply into
 * a small record plus a readable summary. ConsultaClassificacaoSalus checks the address, sends the
 * request and reads the reply through valor, which replaces a missing key with a fixed Portuguese
 * phrase. That phrase also serves as the sign that the service does not know the attendance, so
 * its wording ties the functions together. A refused address, a network error, an error status and
 * a missing identifier all come back as an empty optional, and the caller cannot tell them apart.
 */
#include "consultation/xClassificacaoSalus.h"

#include <nlohmann/json.hpp>

#include "core/xRotinasTexto.h"
#include "platform/net/Http.h"
#include "platform/net/NetError.h"

namespace {
namespace WS_UNIDADE {

// The key is decoded as UTF-8 so that accented names such as "PressãoArterial" can match. The
// phrase returned on failure is compared literally in ConsultaClassificacaoSalus, so both places
// must change together.
QString valor(const QString& json, const char* chave)
{
    QString v;
    if (!ValorJSON(json, QString::fromUtf8(chave), v))
        return QStringLiteral("Não encontrado");
    return v;
}

// Tells a null member from an absent one, which the text given by valor is not meant to show:
// {"CorClassificacao":null} gives true and {} gives false. Parsing runs with exceptions off, so
// malformed text gives false instead of throwing.
bool membroNulo(const QString& json, const char* chave)
{
    const nlohmann::json d = nlohmann::json::parse(json.toStdString(), nullptr, false);
    if (d.is_discarded() || !d.is_object())
        return false;
    const auto it = d.find(chave);
    return it != d.end() && it->is_null();
}

}  // namespace WS_UNIDADE
}  // namespace

// A part is left out only when its value comes back blank. A missing key still writes its label,
// as in "Queixa:Não encontrado". Lines end in a bare CR.
QString ResumoClassificacaoSalus(int codigocps, const QString& json)
{
    using WS_UNIDADE::valor;
    QString r = QStringLiteral("Atendimento:") + QString::number(codigocps);
    auto junta = [&](const char* chave, const char* rotulo, bool quebra) {
        const QString v = valor(json, chave);
        if (v.trimmed().isEmpty())
            return;
        r += QString::fromUtf8(rotulo) + v;
        if (quebra)
            r += QLatin1Char('\r');
    };
    junta("CorClassificacao", ", Cor Classificação:", true);
    junta("Relato", "Queixa:", true);
    junta("ProtocoloUtilizado", "Protocolo Utilizado:", true);
    junta("Temperatura", "Temperatura:", true);
    junta("PressãoArterial", "Pressão Arterial:", true);
    junta("FreqCardiaca", "Freq Cardíaca:", true);
    junta("FreqRespiratoria", "Freq Respiratória:", true);
    junta("Glicemia", "Glicemia:", true);
    junta("SpO2", "SpO2:", true);
    // Weight and height add no line break, so they share a line with the IMC that follows: 70,
    // 1.75 and 22.9 give ", Peso:70, Altura:1.75IMC:22.9" and then the CR.
    junta("Peso", ", Peso:", false);
    junta("Altura", ", Altura:", false);
    junta("IMC", "IMC:", true);
    junta("ProtocoloPrioridade", "ProtocoloPrioridade:", true);
    junta("Alergias", "Alergias:", true);
    junta("Medicamentos", "Medicamentos:", true);
    junta("DoencasAnteriores", "Doencas Anteriores:", true);
    junta("EspecializacaoMedica", "Especializacao Medica:", true);
    junta("EscalaDor", "Escala de Dor:", true);
    junta("SuperfícieCorporalQueimada", "Superfície Corporal Queimada:", true);
    junta("Obstetria", "Obstetria:", true);
    junta("EscalaGlasgowTotal", "Escala Glasgow:", true);
    junta("ProtocoloNEWS", "Protocolo NEWS:", true);
    return r;
}

bool EnderecoSalusSeguro(const QString& base)
{
    return base.trimmed().startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// The name is trimmed and then compared exactly, case and accents included, so "pediatria" gives
// an empty code.
QString EspecialidadeSalus(const QString& especializacao)
{
    static const std::pair<const char*, const char*> tabela[] = {
        {"Pediatria", "24"}, {"Clínica Médica", "21"}, {"Ortopedia e Traumatologia", "22"}, {"Odontologia", "11"}};
    const QString e = especializacao.trimmed();
    for (const auto& [nome, codigo] : tabela)
        if (e == QString::fromUtf8(nome))
            return QString::fromLatin1(codigo);
    return {};
}

std::optional<ClassificacaoSalus> ConsultaClassificacaoSalus(const QString& base, const QString& token, int codigocps)
{
    using WS_UNIDADE::valor;
    QString raiz = base.trimmed();
    // The token goes only to a verified TLS peer; libcurl keeps a caller's Authorization
    // header from a redirect to another host.
    if (!EnderecoSalusSeguro(raiz))
        return std::nullopt;
    // The path added below starts with a slash, so all trailing ones are removed first; a base
    // ending in "//" loses both.
    while (raiz.endsWith(QLatin1Char('/')))
        raiz.chop(1);
    net::HttpRequest pedido;
    pedido.url = raiz + QStringLiteral("/Salus/api/ClassificacaoRisco/Consulta?idAtendimento=") + QString::number(codigocps);
    pedido.headers = {{"Accept", "application/json"}, {"Authorization", "Bearer " + token.toUtf8()}};
    pedido.userAgent = "Mozilla/3.0 (compatible; Indy Library)";
    pedido.followRedirects = true;
    net::HttpResponse resposta;
    try {
        resposta = net::send(pedido);
    } catch (const net::NetError&) {
        return std::nullopt;
    }
    if (!resposta.ok())
        return std::nullopt;
    const QString json = resposta.text();
    ClassificacaoSalus c;
    c.id = valor(json, "IdClassificacao");
    // A reply without an identifier counts as no classification, even when the HTTP status was a
    // success.
    if (c.id == QLatin1String("Não encontrado") || c.id.trimmed().isEmpty())
        return std::nullopt;
    c.cor = valor(json, "CorClassificacao");
    // Read from the JSON itself, because cor is already plain text by now and a null could not be
    // told from other values.
    c.corNula = WS_UNIDADE::membroNulo(json, "CorClassificacao");
    c.reclassificacao = valor(json, "Reclassificacao");
    c.especializacao = valor(json, "EspecializacaoMedica");
    c.resumo = ResumoClassificacaoSalus(codigocps, json);
    return c;
}

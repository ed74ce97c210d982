/*
 * Builds the JSON envelope of a document to be signed and names the copy that is kept of it. The
 * document is wrapped from the inside out: a risk classification becomes a tagged line and the
 * other types a small JSON object, that text is turned into Base64, and the result becomes the
 * envelope's "data" member. The text is put together by hand because member order, blanks and line
 * ends are fixed for each layout. The one-argument PacoteAssinaturaJSON reads the CNPJ and CPF
 * from the open data sets and passes them to the full version. The key is checked only where a
 * number is needed, not while the envelope is built.
 */
#include "tools/xPacoteAssinatura.h"

#include "data/xDados.h"

#include <QRegularExpression>
#include <stdexcept>

namespace {
namespace WS_UNIDADE {

// Used for member names as well as values, so a quote or backslash in either cannot end the string
// early.
QString texto(const QString& valor)
{
    return QLatin1Char('"') + EscapaJSON(valor) + QLatin1Char('"');
}

// The risk classification writes its record numbers as numbers; a key that is not one
// stays a string, so the envelope is JSON whatever the desk passed.
QString numero(const QString& valor)
{
    bool ok = false;
    const qint64 n = valor.trimmed().toLongLong(&ok);
    // Printing the parsed number drops blanks and leading zeros, which JSON does not allow in a
    // number: " 0012" gives 12. "12A" and an empty value fail to parse and come out as quoted
    // strings.
    return ok ? QString::number(n) : texto(valor);
}

// A missing or closed data set, or one without the field, gives an empty string, so the envelope
// can still be built.
QString campoDados(db::DataSet* dataSet, const char* campo)
{
    if (!dataSet || !dataSet->active())
        return {};
    db::Field* f = dataSet->findField(QString::fromLatin1(campo));
    return f ? f->asString() : QString();
}

// A value of the risk classification's tagged line: the reader splits fields at ";"
// (and at the "," after the mother's name) and names from values at ":=", so a name
// that carried them would forge or hide fields. They are removed from the value.
QString valorMarcado(const QString& valor)
{
    QString v = valor;
    v.remove(QLatin1Char(';'));
    v.remove(QLatin1Char(','));
    // One pass is not enough, since a removal can join a new separator: "::==" becomes ":=" and
    // only the next pass clears it. The single characters go first for the same reason, as ":;="
    // turns into ":=" once the semicolon is gone.
    while (v.contains(QLatin1String(":=")))
        v.remove(QLatin1String(":="));
    return v;
}

// A CPF that is empty or only blanks is replaced by the patient's registration number; otherwise
// it is returned as stored, without trimming.
QString cpfPaciente(const DocumentoAssinatura& d)
{
    return d.cpfPaciente.trimmed().isEmpty() ? d.matriculaPaciente : d.cpfPaciente;
}

}  // namespace WS_UNIDADE
}  // namespace

QString EscapaJSON(const QString& valor)
{
    QString saida;
    saida.reserve(valor.size() + 8);
    // Walks UTF-16 units. Both halves of a surrogate pair lie above the control range, so they are
    // copied unchanged and in order.
    for (const QChar c : valor) {
        switch (c.unicode()) {
        case '"': saida += QLatin1String("\\\""); break;
        case '\\': saida += QLatin1String("\\\\"); break;
        case '\b': saida += QLatin1String("\\b"); break;
        case '\f': saida += QLatin1String("\\f"); break;
        case '\n': saida += QLatin1String("\\n"); break;
        case '\r': saida += QLatin1String("\\r"); break;
        case '\t': saida += QLatin1String("\\t"); break;
        default:
            if (c.unicode() < 0x20)
                saida += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else
                saida += c;
        }
    }
    return saida;
}

QString Base64Texto(const QString& valor)
{
    return QString::fromLatin1(valor.toUtf8().toBase64());
}

QString DocumentoInternoAssinatura(const DocumentoAssinatura& d)
{
    using WS_UNIDADE::texto;
    // The array fixes the member order, and members with empty values are still written. CONTEUDO
    // is Base64 already and is encoded again with the whole object, so a reader decodes twice: the
    // text "Oi" stands here as "T2k=".
    const QString pares[][2] = {
        {QStringLiteral("TABELA"), d.tabela},
        {QStringLiteral("CHAVE"), d.chave},
        {QStringLiteral("PROFISSIONAL"), d.profissional},
        {QStringLiteral("DATA"), d.data},
        {QStringLiteral("CODICOCPS"), d.codicocps},
        {QStringLiteral("PACIENTE"), d.paciente},
        {QStringLiteral("CONTEUDO"), Base64Texto(d.texto)},
    };
    QStringList membros;
    for (const auto& par : pares)
        membros << texto(par[0]) + QLatin1Char(':') + texto(par[1]);
    return QLatin1Char('{') + membros.join(QStringLiteral(", ")) + QLatin1Char('}');
}

QString LinhaClassificacaoRisco(const DocumentoAssinatura& d)
{
    using WS_UNIDADE::valorMarcado;
    // The markers differ from field to field, and MAE alone ends in a comma. The values need no
    // JSON escaping, because the whole line travels as Base64.
    return QStringLiteral("->>tabela:=NOTAMED;!->CHAVE:=") + valorMarcado(d.chave) + QLatin1Char(';') +
           QStringLiteral("-->PROFISSIONAL:=") + valorMarcado(d.profissional) + QLatin1Char(';') +
           QStringLiteral("-->DATA:=") + valorMarcado(d.data) + QLatin1Char(';') + QStringLiteral("-->CODICOCPS:=") +
           valorMarcado(d.codicocps) + QLatin1Char(';') + QStringLiteral("*->NOME_PACIENTE:=") +
           valorMarcado(d.paciente) + QLatin1Char(';') + QStringLiteral("*->MAE:=") + valorMarcado(d.mae) +
           QLatin1Char(',') + QStringLiteral("-->CID:=") + valorMarcado(d.cid) + QLatin1Char(';');
}

QByteArray PacoteAssinaturaJSON(const DocumentoAssinatura& d, const QString& cnpj, const QString& cpf)
{
    using namespace WS_UNIDADE;
    // Decides three things: the form of the data, whether the record numbers are written as
    // numbers, and whether cpf_patient is left out.
    const bool risco = d.tipo == TipoDocumentoAssinatura::ClassificacaoRisco;
    // The optional line end is added before encoding, so it changes the Base64 text itself. It
    // applies only to the inner JSON document; a risk classification ignores the flag.
    const QString dados =
        Base64Texto(risco ? LinhaClassificacaoRisco(d)
                          : DocumentoInternoAssinatura(d) + (d.documentoComFimDeLinha ? QStringLiteral("\r\n") : QString()));
    const QString prontuario = risco ? numero(d.prontuario) : texto(d.prontuario);
    const QString registro = risco ? numero(d.registro) : texto(d.registro);
    // A codicocps of "12" gives "prontuario12.json".
    const QString tipo = QStringLiteral("prontuario") + d.codicocps + QStringLiteral(".json");

    QStringList linhas{QStringLiteral("{")};
    if (d.leiaute == LeiautePacoteAssinatura::Recuado) {
        const QString recuo(4, QLatin1Char(' '));
        // Expects valor to be finished JSON, already quoted where needed, and always adds a comma.
        // That is why "data", the last member, is written without it.
        auto membro = [&](const QString& chave, const QString& valor) {
            linhas << recuo + texto(chave) + QStringLiteral(": ") + valor + QLatin1Char(',');
        };
        membro(QStringLiteral("cnpj"), texto(cnpj));
        membro(QStringLiteral("type"), texto(tipo));
        // An empty filename drops the whole member instead of sending an empty string.
        if (!d.filename.isEmpty())
            membro(QStringLiteral("filename"), texto(d.filename));
        membro(d.membroProntuario, prontuario);
        membro(QStringLiteral("register"), registro);
        membro(QStringLiteral("cpf"), texto(cpf));
        if (!risco)
            membro(QStringLiteral("cpf_patient"), texto(cpfPaciente(d)));
        linhas << recuo + texto(QStringLiteral("data")) + QStringLiteral(": ") + texto(dados);
    } else {
        // Each line as the desks have always written it: most end with a comma and a
        // blank, "type" with the comma alone, "cpf" and "cpf_patient" have blanks around
        // the colon and "data" one after it.
        linhas << texto(QStringLiteral("cnpj")) + QLatin1Char(':') + texto(cnpj) + QStringLiteral(", ");
        linhas << texto(QStringLiteral("type")) + QLatin1Char(':') + texto(tipo) + QLatin1Char(',');
        if (!d.filename.isEmpty())
            linhas << texto(QStringLiteral("filename")) + QLatin1Char(':') + texto(d.filename) + QStringLiteral(", ");
        // The name of this member comes from the document, not from a constant.
        linhas << texto(d.membroProntuario) + QLatin1Char(':') + prontuario + QStringLiteral(", ");
        linhas << texto(QStringLiteral("register")) + QLatin1Char(':') + registro + QStringLiteral(", ");
        linhas << texto(QStringLiteral("cpf")) + QStringLiteral(" : ") + texto(cpf) + QStringLiteral(", ");
        if (!risco)
            linhas << texto(QStringLiteral("cpf_patient")) + QStringLiteral(" : ") + texto(cpfPaciente(d)) +
                          QStringLiteral(", ");
        linhas << texto(QStringLiteral("data")) + QStringLiteral(": ") + texto(dados);
    }
    linhas << QStringLiteral("}");
    // join puts CR LF only between lines, so the one after the closing brace is added here.
    return (linhas.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
}

QByteArray PacoteAssinaturaJSON(const DocumentoAssinatura& documento)
{
    using WS_UNIDADE::campoDados;
    return PacoteAssinaturaJSON(documento, Dados ? campoDados(Dados->Empresas, "CNPJ") : QString(),
                                Dados ? campoDados(Dados->Vendedor, "A_CPF") : QString());
}

qint64 ChaveNumericaAssinatura(const DocumentoAssinatura& documento)
{
    // Eighteen digits always fit in a qint64, whose largest value has nineteen, so the conversion
    // below cannot overflow. An empty key, a sign or a decimal point is rejected.
    static const QRegularExpression inteiro(QStringLiteral("^[0-9]{1,18}$"));
    const QString chave = documento.chave.trimmed();
    if (!inteiro.match(chave).hasMatch())
        throw std::invalid_argument("A chave do documento a assinar não é um número.");
    return chave.toLongLong();
}

QString NomeCopiaPacote(const DocumentoAssinatura& documento)
{
    // The name uses the parsed number, not the key's text, so only digits reach it: "007" on a
    // discharge gives "alta-7.json".
    const QString n = QString::number(ChaveNumericaAssinatura(documento));
    switch (documento.tipo) {
    case TipoDocumentoAssinatura::Atendimento: return QStringLiteral("atend-") + n + QStringLiteral(".json");
    case TipoDocumentoAssinatura::Evolucao: return QStringLiteral("evolucao-") + n + QStringLiteral(".json");
    case TipoDocumentoAssinatura::Alta: return QStringLiteral("alta-") + n + QStringLiteral(".json");
    case TipoDocumentoAssinatura::ClassificacaoRisco:
        return QStringLiteral("classificacao_de_risco-") + n + QStringLiteral(".json");
    }
    // Reached only by a value outside the four types. Without a default case, compilers that check
    // enum switches can point out a type added later.
    return {};
}

/*
 * Turns schema validation errors into Portuguese sentences for the billing clerk. Each message
 * loses its namespaces, is split into element name and reason, and the reason is matched against
 * the known wordings of the validator. A separate pass over the document maps each line to its
 * guide number, and the error's line looks up the prefix there. The line numbers must therefore
 * come from the same bytes that are passed in as the document.
 */
#include "billing/tiss/xTissErrosEsquema.h"

#include "platform/util/Windows1252.h"

#include <QRegularExpression>

namespace {
namespace WS_UNIDADE {

// Searched for with the closing ">" right after the name, so only an opening tag without
// attributes starts a guide.
const QString kGuias[] = {QStringLiteral("guiaSP-SADT"), QStringLiteral("guiaConsulta"),
                          QStringLiteral("guiaResumoInternacao"), QStringLiteral("guiaOdonto"),
                          QStringLiteral("guiaHonorarios")};

// The library writes names as "{namespace}numeroCarteira"; dropping the braces and their content
// leaves the bare name that the patterns and the clerk's sentences need.
QString semNamespace(QString texto)
{
    static const QRegularExpression ns(QStringLiteral("\\{[^}]*\\}"));
    return texto.remove(ns);
}

// The library's sentence for one element, or an empty text for a complaint that only
// repeats the one before it.
QString frase(const QString& campo, const QString& motivo)
{
    // Tried first because an empty value also fits later patterns: a minLength complaint with
    // length '0' would match menor, and a pattern complaint about '' would match valor. Both
    // should read as a required field.
    static const QRegularExpression vazio(QStringLiteral("^\\[facet '(pattern|minLength|enumeration)'\\] The value ('' |has a length of '0')"));
    static const QRegularExpression maior(QStringLiteral("^\\[facet 'maxLength'\\] The value has a length of '(\\d+)'; this exceeds the allowed maximum length of '(\\d+)'"));
    static const QRegularExpression menor(QStringLiteral("^\\[facet 'minLength'\\] The value has a length of '(\\d+)'; this underruns the allowed minimum length of '(\\d+)'"));
    static const QRegularExpression valor(QStringLiteral("^\\[facet '(pattern|enumeration|minInclusive|maxInclusive|minExclusive|maxExclusive)'\\] The value '([^']*)'"));
    static const QRegularExpression digitos(QStringLiteral("^\\[facet 'totalDigits'\\] The value '[^']*' has more digits than are allowed \\('(\\d+)'\\)"));
    static const QRegularExpression casas(QStringLiteral("^\\[facet 'fractionDigits'\\] The value '[^']*' has more fractional digits than are allowed \\('(\\d+)'\\)"));
    static const QRegularExpression faltaUm(QStringLiteral("^Missing child element\\(s\\)\\. Expected is \\( ([^ ,)]+) \\)"));
    static const QRegularExpression faltaVarios(QStringLiteral("^Missing child element\\(s\\)\\. Expected is one of \\( ([^)]+) \\)"));
    static const QRegularExpression inesperado(QStringLiteral("^This element is not expected"));
    static const QRegularExpression tipo(QStringLiteral("^'([^']*)' is not a valid value of the (local )?atomic type"));
    QRegularExpressionMatch m;
    if ((m = vazio.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 é obrigatório.").arg(campo);
    // A length of '25' against a maximum of '20' gives "tem 25 caracteres; o máximo é 20".
    if ((m = maior.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 tem %2 caracteres; o máximo é %3.").arg(campo, m.captured(1), m.captured(2));
    if ((m = menor.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 tem %2 caracteres; o mínimo é %3.").arg(campo, m.captured(1), m.captured(2));
    // Group 1 is the facet's name and group 2 the value. All arguments go into one arg call, which
    // replaces the markers in a single pass, so a "%2" inside the value stays as it is.
    if ((m = valor.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 não aceita o valor \"%2\".").arg(campo, m.captured(2));
    if ((m = digitos.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 tem mais dígitos que os %2 permitidos.").arg(campo, m.captured(1));
    if ((m = casas.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 tem mais casas decimais que as %2 permitidas.").arg(campo, m.captured(1));
    // The complaint is made about the parent element, so the sentence names the missing child from
    // the capture and not campo.
    if ((m = faltaUm.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 é obrigatório.").arg(m.captured(1));
    if ((m = faltaVarios.match(motivo)).hasMatch())
        return QStringLiteral("falta em %1 um dos campos %2.").arg(campo, m.captured(1));
    if (inesperado.match(motivo).hasMatch())
        return QStringLiteral("o campo %1 não é esperado nesta posição.").arg(campo);
    if ((m = tipo.match(motivo)).hasMatch())
        return QStringLiteral("o campo %1 não aceita o valor \"%2\".").arg(campo, m.captured(1));
    // Wordings that no pattern knows keep the library's own text after the field's name, so no
    // complaint is lost.
    return QStringLiteral("o campo %1: %2").arg(campo, motivo);
}

}  // namespace WS_UNIDADE
}  // namespace

// The result has one entry per line, so line n is at index n - 1. A guide's number appears some
// lines after its opening, so the lines before it are filled in afterwards.
QStringList guiasPorLinha(const QByteArray& documento)
{
    static const QRegularExpression numero(QStringLiteral("<ans:numeroGuiaPrestador>([^<]*)</ans:numeroGuiaPrestador>"));
    QStringList guias;
    QString atual;
    qsizetype inicio = -1;   // the line of the open guide's opening
    bool numerada = false;
    for (const QByteArray& bruta : documento.split('\n')) {
        const QString linha = util::decodeText(bruta);
        for (const QString& g : WS_UNIDADE::kGuias)
            if (linha.contains(QStringLiteral("<ans:") + g + QLatin1Char('>'))) {
                // Taken before this line's entry is appended, so it is the index of the opening
                // line itself.
                inicio = guias.size();
                numerada = false;
                atual.clear();
            }
        guias << QString();
        if (inicio >= 0 && !numerada) {
            const QRegularExpressionMatch m = numero.match(linha);
            if (m.hasMatch()) {
                atual = m.captured(1).trimmed();
                numerada = true;
                for (qsizetype k = inicio; k < guias.size(); ++k)
                    guias[k] = atual;
            }
        } else if (inicio >= 0) {
            guias.last() = atual;
        }
        // Checked after the entry is filled, so the closing line still belongs to its guide.
        for (const QString& g : WS_UNIDADE::kGuias)
            if (linha.contains(QStringLiteral("</ans:") + g + QLatin1Char('>')))
                inicio = -1;
    }
    return guias;
}

QStringList errosLegiveisTISS(const std::vector<xml::SchemaError>& erros, const QByteArray& documento)
{
    // The dot also matches line breaks, so a reason that spans several lines is captured whole.
    static const QRegularExpression elemento(QStringLiteral("^Element '([^']*)': (.*)$"),
                                             QRegularExpression::DotMatchesEverythingOption);
    // Spares splitting and decoding the whole document when there is nothing to report.
    if (erros.empty())
        return {};
    const QStringList guias = guiasPorLinha(documento);
    QStringList saida;
    QString anterior;
    for (const xml::SchemaError& e : erros) {
        const QString texto = WS_UNIDADE::semNamespace(e.message).trimmed();
        const QRegularExpressionMatch m = elemento.match(texto);
        QString sentenca;
        if (m.hasMatch()) {
            const QString campo = m.captured(1);
            const QString motivo = m.captured(2);
            // After a facet, the library says again that the value is not of its type.
            if (motivo.contains(QStringLiteral("is not a valid value of the")) && anterior == campo + QString::number(e.line))
                continue;
            // Field and line together identify the element, as in "numeroCarteira57". A type
            // complaint is dropped only when the last one kept had the same key; otherwise it gets
            // its own sentence.
            anterior = campo + QString::number(e.line);
            sentenca = WS_UNIDADE::frase(campo, motivo);
        } else {
            sentenca = texto;
        }
        // A line of 0 or past the end of the document has no entry, and the error is then reported
        // without a guide.
        const QString guia = e.line >= 1 && e.line <= guias.size() ? guias.at(e.line - 1) : QString();
        if (!guia.isEmpty())
            saida << QStringLiteral("Guia %1: %2").arg(guia, sentenca);
        else
            saida << sentenca.left(1).toUpper() + sentenca.mid(1);
    }
    return saida;
}

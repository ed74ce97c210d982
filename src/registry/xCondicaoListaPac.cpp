/*
 * Translates what was typed in the patient search into a WHERE condition with bound parameters, a
 * row limit and hints about the kind of search. CondicaoBuscaNome chooses the case, and the
 * helpers porNome and fonetica build the name and phonetic conditions. Nothing here touches the
 * database.
 */
#include "registry/xCondicaoListaPac.h"

#include "core/xRotinasDocumentos.h"
#include "core/xRotinasTexto.h"
#include "data/consulta/xBuscaIncremental.h"
#include "registry/xfonetica.h"

namespace {
namespace WS_UNIDADE {

// Typed terms are cast so that a text longer than the column is compared, not refused.
const QString kTermo = QStringLiteral("CAST(:BUSCA AS VARCHAR(200))");

QString nomeSemAcentos(const QString& texto)
{
    return TiraAcentos(texto).toUpper();
}

// Only A to Z change: the phonetic key of a short text is the text itself.
QString minusculasAZ(QString texto)
{
    for (QChar& c : texto)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            c = QChar(c.unicode() + ('a' - 'A'));
    return texto;
}

CondicaoListaPac porNome(const QString& operador, const QString& valor, int limite)
{
    // A LIKE that starts with "%" can match anywhere in the name, so the pattern is also handed
    // over in padraoNome; a ">=" search leaves that empty.
    const bool contem = operador == QLatin1String("LIKE") && valor.startsWith(QLatin1Char('%'));
    return {QStringLiteral("P.A_NOME %1 %2").arg(operador, kTermo), {{QStringLiteral("BUSCA"), valor}}, limite,
            contem, contem ? valor : QString()};
}

CondicaoListaPac fonetica(const QString& texto, int limite)
{
    // The text is lowered before the key is made, and the key is wrapped in "%" to be found inside
    // the stored one.
    const QString padrao = QLatin1Char('%') + GeraFonetica(minusculasAZ(texto)) + QLatin1Char('%');
    return {QStringLiteral("P.NOMEFONETICO LIKE ") + kTermo, {{QStringLiteral("BUSCA"), padrao}}, limite, true, {},
            padrao};
}

}  // namespace WS_UNIDADE
}  // namespace

QString PadraoParcialNome(const QString& texto)
{
    QString termo = texto;
    qsizetype desde = 0;
    for (int i = 0; i < 3; ++i) {
        const qsizetype branco = termo.indexOf(QLatin1Char(' '), desde);
        if (branco < 0)
            break;
        termo.replace(branco, 1, QStringLiteral("%%"));
        // Steps over the two characters just written. "ANA DE" has its blank at 3, becomes
        // "ANA%%DE", and the next search starts at 5. Two blanks in a row use up two of the three
        // replacements.
        desde = branco + 2;
    }
    return QLatin1Char('%') + termo + QLatin1Char('%');
}

CondicaoListaPac CondicaoInicialListaPac()
{
    return WS_UNIDADE::porNome(QStringLiteral(">="), QStringLiteral("A"), 100);
}

CondicaoListaPac CondicaoBuscaNome(const PedidoBuscaPac& pedido)
{
    namespace d = WS_UNIDADE;
    const QString texto = SemBrancosFinais(pedido.texto);
    const bool curinga = texto.startsWith(QLatin1Char('%'));

    // The order of the tests decides: a leading "%" wins over the check boxes, and the phonetic
    // box wins over the digits test, so a CPF typed with that box ticked is searched as a phonetic
    // key.
    if (!pedido.militar) {
        if (curinga)
            return d::porNome(QStringLiteral("LIKE"), d::nomeSemAcentos(texto), 0);
        const int limite = pedido.parcial ? 200 : 100;
        if (pedido.fonetica)
            return d::fonetica(texto, limite);
        if (SoNumeros(texto))
            return {QStringLiteral("P.A_CPF = ") + d::kTermo, {{QStringLiteral("BUSCA"), texto}}, limite};
        if (pedido.parcial)
            return d::porNome(QStringLiteral("LIKE"), PadraoParcialNome(d::nomeSemAcentos(texto)), 200);
        return d::porNome(QStringLiteral(">="), d::nomeSemAcentos(texto), 100);
    }

    // Here the phonetic box counts only together with a leading "%", digits are not taken as a
    // CPF, and a partial search keeps its blanks as typed.
    CondicaoListaPac c;
    if (curinga && pedido.fonetica)
        c = d::fonetica(texto, 100);
    else if (curinga)
        c = d::porNome(QStringLiteral("LIKE"), d::nomeSemAcentos(texto), 100);
    else if (pedido.parcial)
        c = d::porNome(QStringLiteral("LIKE"), QLatin1Char('%') + d::nomeSemAcentos(texto) + QLatin1Char('%'), 100);
    else
        c = d::porNome(QStringLiteral(">="), d::nomeSemAcentos(texto), 100);
    // Narrows whichever condition was chosen above; the value is a lower bound, not an exact
    // match.
    if (!pedido.xMatricula.isEmpty()) {
        c.condicao += QStringLiteral(" AND P.MATRICULA >= CAST(:MATRICULA AS VARCHAR(200))");
        c.parametros.insert(QStringLiteral("MATRICULA"), pedido.xMatricula);
    }
    return c;
}

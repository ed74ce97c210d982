/*
 * Turns web editor text into plain text in two passes: TextoRichEdit converts the input first,
 * then a fixed table of literal replacements runs over its result. The replacements run in table
 * order, each on what the previous one left.
 */
#include "data/atendimento/xTextoWeb.h"

#include "core/xRotinasTexto.h"

namespace {

struct Troca {
    const char* procura;
    const char* troca;
    // False for the accented letters, where case tells two entities apart: with true, "&Aacute;"
    // would also match "&aacute;" and turn a small á into Á.
    bool qualquerCaixa;
};

// In this order: the line-break replacements come before the entities.
constexpr Troca trocas[] = {
    {"<ul>", "\r\n", true},       {"</ul>", "", true},         {"<li>", "-", true},
    {"</li>", "", true},          {"<p>", "", true},           {"</p>", "\r\n", true},
    {"<strong>", "", true},       {"</strong>", "", true},     {"<span>", "", true},
    {"</span>", "", true},        {"<span style=\"font-size:9.0pt\">", "", true},
    {"<p style=\"text-align:justify\">", "", true},           {"<span style=\"font-size:12pt\">", "", true},
    {"<span style=\"font-family:&quot;Times New Roman&quot;,&quot;serif&quot;\">", "", true},
    {"</br>", "\r\n", true},
    {"</br >", "\r\n", true},     {"<br />", "\r\n", true},   {"&nbsp;", " ", true},       {"&Acirc;", "Â", false},
    {"&Aacute;", "Á", false},     {"&Ecirc;", "Ê", false},     {"&Eacute;", "É", false},
    {"&Iacute;", "Í", false},     {"&Ocirc;", "Ô", false},     {"&Oacute;", "Ó", false},
    {"&Uacute;", "Ú", false},     {"&Ccedil;", "Ç", false},    {"&Atilde;", "Ã", false},
    {"&Otilde;", "Õ", false},     {"&Agrave;", "À", false},    {"&acirc;", "â", false},
    {"&aacute;", "á", false},     {"&ecirc;", "ê", false},     {"&eacute;", "é", false},
    {"&iacute;", "í", false},     {"&ocirc;", "ô", false},     {"&oacute;", "ó", false},
    {"&uacute;", "ú", false},     {"&ccedil;", "ç", false},    {"&atilde;", "ã", false},
    {"&otilde;", "õ", false},     {"&agrave;", "à", false},    {"&ordm;", "º", true},
    // The degree sign: temperatures are written "38&deg;C".
    {"&deg;", "°", true},
};

}  // namespace

QString ConverteTextoWeb(const QString& texto)
{
    QString resultado = TextoRichEdit(texto.toUtf8(), false);
    // Matches are literal, so a tag with other attributes or spacing than its table entry stays in
    // the text. Text reaching the loop as "<p>38&deg;C</p>" leaves it as "38°C" and a line break.
    for (const Troca& t : trocas)
        resultado.replace(QString::fromUtf8(t.procura), QString::fromUtf8(t.troca),
                          t.qualquerCaixa ? Qt::CaseInsensitive : Qt::CaseSensitive);
    return resultado;
}

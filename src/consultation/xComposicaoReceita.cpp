/*
 * Builds the text of a prescription line from chosen options and works out the report sizes from
 * the workstation's settings. Three constant tables drive the options: legendas extracts the
 * captions, frase picks the phrase by index, and CodigoOpcaoReceita turns the same index into a
 * stored character. The position in a table is therefore the shared key between screen, phrase and
 * code. The phrases then go into TextoItemReceita, which joins them to the name and the quantity.
 */
#include "consultation/xComposicaoReceita.h"

#include "platform/util/IniFile.h"

namespace {
namespace WS_UNIDADE {

// Captions and phrases side by side; an empty phrase marks "Outros".
struct Opcao {
    const char* legenda;
    const char* frase;
};

// The position is the option's index and gives its stored code, so inserting or reordering entries
// changes the meaning of codes already saved. "Outros" must stay last, because frase recognises it
// by position and not by its empty phrase.
constexpr Opcao apresentacoes[] = {
    {"Pomada", ", Pomada"},          {"Caixa", ", Caixa"},       {"Creme", ", Creme"},
    {"Ampola", ", Ampola"},          {"Comprimido", ", Comprimido"}, {"Capsula", ", Capsula"},
    {"Dragea", ", Dragea"},          {"Xarope", ", Xarope"},     {"Frasco", ", Frasco"},
    {"Suspensão", ", Suspensão"},    {"Supositório", ", Supositório"}, {"Colírio", ", Colírio"},
    {"Outros", ""},
};

// Phrases are not always the caption with a prefix: "IM" writes ", uso I.M." and "Sub-Cutânea"
// writes ", uso Sub-Cutâneo".
constexpr Opcao vias[] = {
    {"Auricular", ", uso auricular"}, {"Nasal", ", uso nasal"},   {"Ocular", ", uso ocular"},
    {"Oral", ", uso oral"},           {"IM", ", uso I.M."},       {"IV", ", uso I.V."},
    {"Retal", ", uso Retal"},         {"Sub-Cutânea", ", uso Sub-Cutâneo"}, {"Vaginal", ", uso vaginal"},
    {"Tópica", ", uso Tópico"},       {"Vulvar", ", uso vulvar"}, {"Outros", ""},
};

constexpr Opcao posologias[] = {
    {"Diário", ", Diário"},
    {"2 vezes ao Dia (12/12 horas)", ", 2 vezes ao dia (12/12 horas)"},
    {"3 vezes ao Dia (8/8 horas)", ", 3 vezes ao dia (8/8 horas)"},
    {"4 vezes ao Dia (6/6 horas)", ", 4 vezes ao dia (6/6 horas)"},
    {"6 vezes ao Dia (4/4 horas)", ", 6 vezes ao dia (4/4 horas)"},
    {"Se Necessário", ", se necessário"},
    {"Outros", ""},
};

template <std::size_t N>
QStringList legendas(const Opcao (&opcoes)[N])
{
    QStringList l;
    for (const Opcao& o : opcoes)
        l << QString::fromUtf8(o.legenda);
    return l;
}

// N is taken from the table, so the range check and the "Outros" test follow its length. For the
// 13 presentations, index 12 returns the typed text and index 13 returns nothing. The typed text
// comes back unchanged, without the leading comma that the table's phrases carry.
template <std::size_t N>
QString frase(const Opcao (&opcoes)[N], int indice, const QString& outros)
{
    if (indice < 0 || indice >= int(N))
        return {};
    if (indice == int(N) - 1)
        return outros;
    return QString::fromUtf8(opcoes[indice].frase);
}

// Ignores case but not surrounding spaces, so "nao" counts as no and any other text counts as yes.
bool ehNao(const QString& valor)
{
    return valor.compare(QLatin1String("NAO"), Qt::CaseInsensitive) == 0;
}

}  // namespace WS_UNIDADE
}  // namespace

const QStringList& OpcoesApresentacao()
{
    // Built once on the first call, which is what makes returning a reference valid.
    static const QStringList l = WS_UNIDADE::legendas(WS_UNIDADE::apresentacoes);
    return l;
}

const QStringList& OpcoesVia()
{
    static const QStringList l = WS_UNIDADE::legendas(WS_UNIDADE::vias);
    return l;
}

const QStringList& OpcoesPosologia()
{
    static const QStringList l = WS_UNIDADE::legendas(WS_UNIDADE::posologias);
    return l;
}

QString FraseApresentacao(int indice, const QString& outros)
{
    return WS_UNIDADE::frase(WS_UNIDADE::apresentacoes, indice, outros);
}

QString FraseVia(int indice, const QString& outros)
{
    return WS_UNIDADE::frase(WS_UNIDADE::vias, indice, outros);
}

QString FrasePosologia(int indice, const QString& outros)
{
    return WS_UNIDADE::frase(WS_UNIDADE::posologias, indice, outros);
}

// Index 9 gives "9", and 10 or above gives "A", so the last three presentations (10, 11 and 12)
// share one code. No option gives an empty code.
QString CodigoOpcaoReceita(int indice)
{
    if (indice < 0)
        return {};
    return indice <= 9 ? QString::number(indice) : QStringLiteral("A");
}

QuantidadeReceita LeQuantidadeReceita(const QString& texto)
{
    const QString t = texto.trimmed();
    // An empty box is valid with no value, which keeps it apart from a refused text.
    if (t.isEmpty())
        return {};
    bool ok = false;
    // The conversion also fails for a number too large for int, which is then refused like "x".
    // Zero and negative numbers are accepted here.
    const int n = t.toInt(&ok);
    if (!ok)
        return {.valida = false};
    return {.valida = true, .valor = n};
}

QString TextoItemReceita(const QString& medicamento, std::optional<int> quantidade, const QString& apresentacao,
                         const QString& via, const QString& posologia)
{
    // "Dipirona" with quantity 2, ", Caixa", ", uso oral" and ", Diário" gives "Dipirona 2 ,
    // Caixa, uso oral, Diário". A quantity of 1, 0 or none writes no number. The phrases bring
    // their own commas, so none is added here.
    QString texto = medicamento.trimmed();
    if (quantidade && *quantidade > 1)
        texto += QLatin1Char(' ') + QString::number(*quantidade) + QLatin1Char(' ');
    texto += apresentacao + via + posologia;
    // Cuts from the end, so a long name costs the posology first.
    return texto.left(TamanhoItemReceita);
}

// Starts from the defaults of MedidasReceita and overwrites just what the settings change.
MedidasReceita MedidasReceitaDoIni(const util::IniFile& ini)
{
    using WS_UNIDADE::ehNao;
    const QString secao = QStringLiteral("relatorios");
    MedidasReceita m;
    // Widths and heights go to zero together, so the block leaves no gap on the page.
    if (ehNao(ini.readString(secao, QStringLiteral("nomepacientereceita")))) {
        m.blocoPacienteRecolhido = true;
        m.QRLabel26 = m.QRLabel12 = m.QRLabel30 = m.QRLabel11 = m.QRLabel1 = 0;
        m.QRDBText8 = m.QRDBText10 = m.QRDBText14 = m.w_Idade = 0;
        m.QRShape4Altura = m.QRShape4Largura = m.CorpoAltura = 0;
    }
    m.rodapeVisivel = !ehNao(ini.readString(secao, QStringLiteral("rodapedatareceita")));
    if (!m.rodapeVisivel)
        m.w_RodapexAltura = 0;
    const int mgsup = ini.readInteger(secao, QStringLiteral("mgsupreceita"), 0);
    const int mgesq = ini.readInteger(secao, QStringLiteral("mgesqreceita"), 0);
    // Only the exact "NAO" hides the header; a workstation that never chose prints it.
    m.tituloVisivel = ini.readString(secao, QStringLiteral("imprimetituloreceita"), QStringLiteral("SIM")) !=
                      QLatin1String("NAO");
    // The top margin setting counts twice when the title shows: with mgsupreceita at 20 the title
    // is 183 high and the page margin is 30. With the title hidden its height is 0 and the margin
    // is still 30.
    m.TituloAltura = m.tituloVisivel ? mgsup + 163 : 0;
    m.margemEsquerda = mgesq + 10;
    m.margemSuperior = mgsup + 10;
    return m;
}

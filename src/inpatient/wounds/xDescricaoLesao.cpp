// Lesion descriptions for the print. Acute and chronic come from the lesion's type; a
// code without a text adds nothing.
#include "inpatient/wounds/xDescricaoLesao.h"

#include <QColor>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <initializer_list>
#include <utility>

#include "platform/report/Fonts.h"

namespace {
namespace WS_UNIDADE {

using Opcoes = std::initializer_list<std::pair<const char*, const char*>>;

// Collects the printable lines of one lesion. The functions below read columns through it and
// append in print order, so the order of their calls is the order on paper.
class Descricao {
public:
    explicit Descricao(const CampoLesao& campo) : campo_(campo) {}

    QString valor(const char* coluna) const { return campo_(QString::fromLatin1(coluna)); }
    // Only an exact "S" counts as set; an empty column, as a null one is delivered by the print,
    // counts as not set.
    bool marcado(const char* coluna) const { return valor(coluna) == QLatin1String("S"); }
    // Looks the column's code up in a small table and returns the first match. An unknown or empty
    // code gives an empty string, which callers may pass to `linha` or concatenate without a test.
    QString escolha(const char* coluna, Opcoes tabela) const
    {
        const QString codigo = valor(coluna);
        for (const auto& [chave, texto] : tabela)
            if (codigo == QLatin1String(chave))
                return QString::fromUtf8(texto);
        return {};
    }
    // " - Aguda" or " - Crônica" by the lesion's type, empty for any other.
    QString evolucao() const { return escolha("TIPOLESAO", {{"1", " - Aguda"}, {"2", " - Crônica"}}); }

    // Dropping empty text here is what lets a lookup without a match vanish instead of leaving a
    // blank paragraph.
    void linha(const QString& texto, LinhaDescricao::Estilo estilo = LinhaDescricao::Normal)
    {
        if (!texto.isEmpty())
            linhas_.append({texto, estilo});
    }
    // The condition alone decides, so passing true writes a heading unconditionally.
    void linhaSe(bool condicao, const char* texto, LinhaDescricao::Estilo estilo = LinhaDescricao::Normal)
    {
        if (condicao)
            linhas_.append({QString::fromUtf8(texto), estilo});
    }
    // "Tipo - Aguda" / "Tipo - Crônica" when the flag is set and the type is known.
    void tipoComEvolucao(const char* flag, const char* tipo)
    {
        if (marcado(flag) && !evolucao().isEmpty())
            linha(QString::fromUtf8(tipo) + evolucao());
    }
    // Each set flag as a line of its own, in order.
    void marcados(Opcoes flags)
    {
        for (const auto& [coluna, texto] : flags)
            linhaSe(marcado(coluna), texto);
    }
    // The texts of the set flags joined behind `prefixo`; nothing when none is set.
    QString juntaMarcados(Opcoes flags) const
    {
        // No separator is added between the texts: each table entry brings its own leading space
        // or closing semicolon, and a new entry must do the same.
        QString r;
        for (const auto& [coluna, texto] : flags)
            if (marcado(coluna))
                r += QString::fromUtf8(texto);
        return r;
    }

    QList<LinhaDescricao> resultado() const { return linhas_; }

private:
    // Held by reference, so the reader must outlive this object; DescricaoLesao keeps both within
    // a single call.
    const CampoLesao& campo_;
    QList<LinhaDescricao> linhas_;
};

// Writes one group of lines for each wound type flagged on the row; several can be set together.
// Surgical, dehiscence and fistula lines need a known TIPOLESAO, whereas burn and traumatic lines
// appear on their flag alone.
void tipos(Descricao& d)
{
    d.tipoComEvolucao("TLCIRURGICA", "Cirúrgica");
    // Degree and cause are optional tails: GRAU_QUEIMADURA "2" with ETIOLOGIA "1" gives
    // "Queimadura de segundo grau, etiologia térmica", and with neither code the line is just
    // "Queimadura".
    if (d.marcado("TLQUEIMADURA"))
        d.linha(QStringLiteral("Queimadura") +
                d.escolha("GRAU_QUEIMADURA", {{"1", " de primeiro grau"}, {"2", " de segundo grau"}, {"3", " de terceiro grau"}}) +
                d.escolha("ETIOLOGIA", {{"1", ", etiologia térmica"},
                                        {"2", ", etiologia elétrica"},
                                        {"3", ", etiologia química"},
                                        {"4", ", etiologia radioativa"}}));
    d.tipoComEvolucao("TLDESISCENCIA", "Deiscência");
    d.tipoComEvolucao("TLFISTULA", "Fístula");
    // With TIPOLESAO "1" and TRAUMATICA "3" this reads "Traumática - Aguda, Contusa"; a missing
    // code leaves out only its own part.
    if (d.marcado("TLTRAUMATICA"))
        d.linha(QStringLiteral("Traumática") + d.evolucao() +
                d.escolha("TRAUMATICA", {{"1", ", Incisa"},
                                         {"2", ", Perfurante"},
                                         {"3", ", Contusa"},
                                         {"4", ", Corcontusa"},
                                         {"5", ", Transfixante"},
                                         {"6", ", Escoriação"}}));
    // The outer test keeps a category code stored on the row from printing when the flag is off.
    // The category has a line of its own, which appears even if TIPOLESAO is unknown and the type
    // line is skipped. The diabetic foot and vasculogenic groups work the same way.
    if (d.marcado("TLULCERAP")) {
        d.tipoComEvolucao("TLULCERAP", "Úlcera por pressão");
        d.linha(d.escolha("ULCERAPRESSAO", {{"1", "Categoria I - Hiperemia Fixa"},
                                            {"2", "Categoria II - Flictema rompido ou Íntegro"},
                                            {"3", "Categoria III - Tecido subcutânceo ou gordura"},
                                            {"4", "Categoria IV - Músculo, fáscia, osso, tendão e articulação"},
                                            {"5", "Úlcera não estadiável"},
                                            {"6", "Lesão tissular profunda"}}));
    }
    if (d.marcado("TLPDIABETICO")) {
        d.tipoComEvolucao("TLPDIABETICO", "Pé diabético");
        d.linha(d.escolha(
            "PEDIABETICO",
            {{"1", "Grau 0 - Risco elevado, ausência de úlcera (calosidades, dedos em garras ou outras anormalidades ósseas)"},
             {"2", "Grau 1 - Úlcera superficial, não infectada"},
             {"3", "Grau 2 - Úlcera profunda, ausência de abscesso ou osteomielite"},
             {"4", "Grau 3 - Úlcera profunda com osteomielite ou formação de abscesso"},
             {"5", "Grau 4 - Gangrena localizada (dedo, parte dianteira do pé ou calcanhar)"},
             {"6", "Grau 5 - Gangrena em todo o pé"}}));
    }
    if (d.marcado("TLVASCULOGENICA")) {
        d.tipoComEvolucao("TLVASCULOGENICA", "Vasculogênica");
        d.linha(d.escolha("VASCULOGENICA", {{"1", "Venosa"}, {"2", "Arterial"}, {"3", "Mista"}}));
    }
    // Depends on no flag, only on the text being more than blanks. The trimming serves the test;
    // the text prints as it was typed.
    const QString outros = d.valor("REGIAOOUTROS");
    if (!outros.trimmed().isEmpty())
        d.linha(QStringLiteral("Outros: ") + outros);
}

// Leaves before any heading is written, so a lesion without a stoma shows neither of the two stoma
// sections.
void estoma(Descricao& d)
{
    if (!d.marcado("TLOSTOMIA"))
        return;
    d.tipoComEvolucao("TLOSTOMIA", "Estoma");
    // Urostomy and gastrostomy as the record screen names them.
    d.linha(d.escolha("OSTOMIA", {{"1", "Traqueostomia"},
                                  {"2", "Colostomia"},
                                  {"3", "Jejunostomia"},
                                  {"4", "Ileostomia"},
                                  {"5", "Urostomia"},
                                  {"6", "Gastronomia"}}));
    // This is the one heading in the blue style; it and the prescription heading below are written
    // even when none of their flags is set.
    d.linhaSe(true, "CARACTERÍSTICAS DA ESTOMA ", LinhaDescricao::TituloAzul);
    d.marcados({{"OSTDP", "Dermatite Periestomal"},
                {"OSTRETRA", "Retração"},
                {"OSTNECRO", "Necrose"},
                {"OSTINF", "Infecção"},
                {"OSTPROLAP", "Prolapso"},
                {"OSTHP", "Hérnia Periestomal"},
                {"OSTHEMORR", "Hemorragia"},
                {"OSTSA", "Sem Alterações"}});
    d.linhaSe(true, "PRESCRIÇÃO DA ESTOMA", LinhaDescricao::Titulo);
    d.marcados({{"PPERIOSTPASOST", "Pasta para estoma"},
                {"PPERIOSTPOOST", "Pó para estoma"},
                {"PPERIOSTLENCO", "Lenço para estoma"},
                {"PPERIOSTSPRAY", "Película protetora spray"}});
    if (d.marcado("PPERIOSTOUTROS"))
        d.linha(QStringLiteral("Outros: ") + d.valor("PPERIOSTOUTROEDIT"));
}

void caracteristicas(Descricao& d)
{
    // Written for every lesion, stoma or not, so the description has at least this line.
    d.linhaSe(true, "CARACTERISTICAS DA LESÃO", LinhaDescricao::Titulo);
    d.linha(d.escolha("CARGABAC", {{"1", "Carga Bacteriana: Limpa"},
                                   {"2", "Carga Bacteriana: Contaminada"},
                                   {"3", "Carga Bacteriana: Infectada"},
                                   {"4", "Carga Bacteriana: Colonizada"}}));
    // The three measures share one line, and the later ones bring their own comma: width 4 and
    // length 6 give "Largura: 4, Comprimento: 6". With all three empty the line is dropped.
    QString medidas;
    if (!d.valor("LARGURA").isEmpty())
        medidas += QStringLiteral("Largura: ") + d.valor("LARGURA");
    if (!d.valor("COMPRIMENTO").isEmpty())
        medidas += QStringLiteral(", Comprimento: ") + d.valor("COMPRIMENTO");
    if (!d.valor("PROFUNDIDADE").isEmpty())
        medidas += QStringLiteral(", Profundidade: ") + d.valor("PROFUNDIDADE");
    d.linha(medidas);

    // Flags add up while TIPOBORDA picks one ending: BORDAFIXA and BORDAMACERADA with "I" give
    // "Borda Aderida Macerada, irregular". The printed word cannot be told from the column name:
    // BORDALIVRES prints as Hiperqueratose and BORDAHIPER as Hiperemiada.
    const QString borda = d.juntaMarcados({{"BORDAFIXA", " Aderida"},
                                           {"BORDADESC", " Descolada"},
                                           {"BORDALIVRES", " Hiperqueratose"},
                                           {"BORDAEPTELIZADA", " Epitelizada"},
                                           {"BORDAMACERADA", " Macerada"},
                                           {"BORDAHIPER", " Hiperemiada"},
                                           {"BORDAEPIBOLIA", " Epibolia"},
                                           {"BORDAERITEMA", " Eritema"}}) +
                          d.escolha("TIPOBORDA", {{"R", ", regular"}, {"I", ", irregular"}});
    if (!borda.isEmpty())
        d.linha(QStringLiteral("Borda") + borda);

    const QString leito = d.juntaMarcados({{"COLORNEGRO", "Negro - Tecido necrótico;"},
                                           {"COLORAMA", "Amarelo - Tecido desvitalizado, esfacelo;"},
                                           {"COLORVER", "Vermelho - Tecido granulação;"},
                                           {"EPITELIZACAO", "Rosa - Epitelizado;"},
                                           {"COLORVERDE", "Verde - Infectado;"},
                                           {"HIPERGRANULACAO", "Tecido - hipergranulação;"},
                                           {"COLORROSA", "Tecido - rosa palida;"}});
    if (!leito.isEmpty())
        d.linha(QStringLiteral("Coloração do leito: ") + leito);

    d.linha(d.escolha("QNTEXSUDATO", {{"1", "Quantidade do exsudato: Ausente"},
                                      {"2", "Quantidade do exsudato: Mínima"},
                                      {"3", "Quantidade do exsudato: Moderado"},
                                      {"4", "Quantidade do exsudato: Abundante"}}));
    // Unlike the quantity above, the aspects are independent flags, so a lesion can print several
    // of these lines.
    d.marcados({{"ASPSEROSO", "Aspecto do exsudato: Seroso"},
                {"ASPPURULENTO", "Aspecto do exsudato: Purulento"},
                {"ASPSANGUI", "Aspecto do exsudato: Sanguinolento"},
                {"ASPSERO", "Aspecto do exsudato: Serosanguinolento"},
                {"ASPPIO", "Aspecto do exsudato: Piosanguinolento"}});
    if (d.marcado("ASPOUTRO"))
        d.linha(QStringLiteral("Aspecto do exsudato:") + d.valor("ASPOUTROEDIT"));
    // Code "1" states absence of pain in words, which keeps it distinct from an unanswered
    // question, for which no line is printed.
    d.linha(d.escolha(
        "DOR", {{"1", "Dor: Sem"}, {"2", "Dor: Leve"}, {"3", "Dor: Moderado"}, {"4", "Dor: Intenso"}, {"5", "Dor: Insuportável"}}));
    d.linha(d.escolha("ODOR", {{"1", "Odor: Ausente"}, {"2", "Odor: Leve"}, {"3", "Odor: Moderado"}, {"4", "Odor: Intenso"}}));
}

}  // namespace WS_UNIDADE
}  // namespace

// `campo` is called only during this call and is not kept. It should return an empty string for a
// null column, since emptiness is what hides a line.
QList<LinhaDescricao> DescricaoLesao(const CampoLesao& campo)
{
    WS_UNIDADE::Descricao d(campo);
    WS_UNIDADE::tipos(d);
    WS_UNIDADE::estoma(d);
    WS_UNIDADE::caracteristicas(d);
    return d.resultado();
}

// Also used to measure: the print composes the same lines into a scratch document and counts its
// paragraphs to size the band.
void ComporDescricao(QTextDocument& documento, const QList<LinhaDescricao>& linhas)
{
    documento.clear();
    const QFont fonte = report::font(QStringLiteral("Courier New"), 10);
    documento.setDefaultFont(fonte);
    QTextCursor cursor(&documento);
    // A cleared document already holds one empty block. The first line fills it and the others
    // open a new one, so there is no blank paragraph at the top, and an empty list still leaves
    // one block.
    bool primeira = true;
    for (const LinhaDescricao& l : linhas) {
        if (!primeira)
            cursor.insertBlock();
        primeira = false;
        // Built afresh for each line, so the bold and blue of a heading do not run on into the
        // text below it.
        QTextCharFormat formato;
        formato.setFont(fonte);
        formato.setForeground(l.estilo == LinhaDescricao::TituloAzul ? QColor(Qt::blue) : QColor(Qt::black));
        if (l.estilo != LinhaDescricao::Normal)
            formato.setFontWeight(QFont::Bold);
        // Qt turns a line feed inside the text into a new paragraph, so typed text such as the
        // "Outros" entry can produce more blocks than there are lines.
        cursor.insertText(l.texto, formato);
    }
}

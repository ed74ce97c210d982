// The dressing prescription of a lesion in words, block by block in print order. A block
// writes no line made of a quantity alone: a quantity belongs to the product it counts.
#include "inpatient/wounds/xCurativosTexto.h"

#include <QVariant>
#include <initializer_list>
#include <utility>

#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/db/UnitOfWork.h"

namespace {
namespace WS_UNIDADE {

using Opcoes = std::initializer_list<std::pair<const char*, const char*>>;

// The text of `codigo` in a choice's table, empty when the code is not in it.
QString opcao(const QString& codigo, Opcoes tabela)
{
    // Codes are compared as exact text and the first match wins, so "01" or "1 " does not match
    // "1". Callers treat the empty result as "nothing chosen": an unknown code drops its line or
    // detail instead of printing the raw code.
    for (const auto& [chave, texto] : tabela)
        if (codigo == QLatin1String(chave))
            return QString::fromUtf8(texto);
    return {};
}

// Reads the columns of one lesion row through the callback and collects the finished lines. The
// block functions share one instance, so the order in which they write is the print order.
class Linhas {
public:
    explicit Linhas(const CampoLesao& campo) : campo_(campo) {}

    QString valor(const char* coluna) const { return campo_(QString::fromLatin1(coluna)); }
    // Exactly "S" counts as marked; "s", "N" and an empty value all count as unmarked.
    bool marcado(const char* coluna) const { return valor(coluna) == QLatin1String("S"); }
    // Tests for empty text, not for zero: a quantity of "0" is filled and gets printed, and so
    // does a text made of blanks.
    bool preenchido(const char* coluna) const { return !valor(coluna).isEmpty(); }
    QString escolha(const char* coluna, Opcoes tabela) const { return opcao(valor(coluna), tabela); }
    // `rotulo` followed by the quantity, or nothing when the quantity is empty.
    QString quantidade(const char* rotulo, const char* coluna) const
    {
        return preenchido(coluna) ? QString::fromUtf8(rotulo) + valor(coluna) : QString();
    }

    void escreve(const QString& linha)
    {
        // Lets callers pass the result of a choice straight in: no choice gives an empty text and
        // leaves no blank line in the print.
        if (!linha.isEmpty())
            linhas_ << linha;
    }
    void escreveSe(bool condicao, const char* linha)
    {
        if (condicao)
            linhas_ << QString::fromUtf8(linha);
    }
    // The product followed by its details, or nothing when there is no product.
    void escreveProduto(const QString& produto, const QString& detalhes)
    {
        // The product decides: details without a product are dropped, so a forgotten quantity or
        // size cannot print alone.
        if (!produto.isEmpty())
            linhas_ << produto + detalhes;
    }

    QStringList resultado() const { return linhas_; }

private:
    // A reference, not a copy: the callback must outlive this object. It does in
    // `GeraTextoCurativo`, where it is the caller's argument; a lambda passed directly to this
    // constructor would be converted to a temporary and leave the reference dangling.
    const CampoLesao& campo_;
    QStringList linhas_;
};

void solucoes(Linhas& l)
{
    l.escreveSe(l.marcado("SLPROTOSAN"), "Polihexanida e biguanida (PHMB)");
    // The mark alone is enough for the line; volume and units are optional additions. With
    // TIPOSOLUCAO "2" and QUANTSOLUCAO " 3 " it reads "Solução Fisiológica 0,9%, 250ml, 3 unid.",
    // and with neither just "Solução Fisiológica 0,9%".
    if (l.marcado("SLSOROFISI")) {
        QString linha = QStringLiteral("Solução Fisiológica 0,9%")
                        + l.escolha("TIPOSOLUCAO", {{"0", ", 50ml"}, {"1", ", 100ml"}, {"2", ", 250ml"}, {"3", ", 500ml"}});
        const QString unidades = l.valor("QUANTSOLUCAO").trimmed();
        if (!unidades.isEmpty())
            linha += QStringLiteral(", ") + unidades + QStringLiteral(" unid.");
        l.escreve(linha);
    }
    // Entries are found by key, so their sequence does not matter. Code "2" is absent here and is
    // written by the second gauze line below, which reads the same column.
    l.escreveProduto(l.escolha("GAZES", {{"0", "Gaze rayon com AGE, tam. 7,5x7,5"},
                                         {"1", "Gaze rayon com AGE, tam. 7,5x15"},
                                         {"5", "Gaze rayon com petrolato 7,6 x 7,6"},
                                         {"3", "Gaze rayon com petrolato 7,5 x 20"},
                                         {"4", "Gaze rayon com petrolato, tam. 7,5x40"}}),
                     l.quantidade(", quant. ", "QUANTGAZE"));
    l.escreveSe(l.marcado("PHMBAQUASPRAY"), "PHMB Spray");
    l.escreveSe(l.marcado("PHMBAQUAGEL"), "PHMB Gel");
    l.escreveSe(l.marcado("ACIDOGRAXOS"), "AGE Óleo");
    // The size column of the second gauze line holds a size code, not a quantity: the line
    // ends with the size.
    const QString gaze = l.escolha("GAZES", {{"1", "Gaze rayon com AGE - Tamanho: "},
                                             {"2", "Gaze rayon com petrolato - Tamanho: "}});
    const QString tamanhoGaze =
        l.escolha("GAZESTAMANHO", {{"1", "7,5 x 7,5 "}, {"2", "7,5 x 15 "}, {"3", "7,5 x 20 "}, {"4", "7,5 x 40 "}});
    // The gauze text ends in "Tamanho: ", so without a known size the whole line is left out
    // rather than printed unfinished.
    if (!tamanhoGaze.isEmpty())
        l.escreveProduto(gaze, tamanhoGaze);
}

void coberturasPrimarias(Linhas& l)
{
    // Code "1", the plate, needs a known size, because the size table supplies the whole product
    // text; code "2", the ribbon, has a fixed one. With "1", size "2" and quantity "4" the line is
    // "Alginato de cálcio placa - Tamanho: 15 x 15-Qtde.:4". A plate without a size leaves `placa`
    // empty, and the quantity goes with it.
    const QString alginato = l.valor("ALGINATOS");
    QString placa;
    if (alginato == QLatin1String("1"))
        placa = l.escolha("ALGINATOSTAMANHO", {{"1", "Alginato de cálcio placa - Tamanho: 10 x 10"},
                                               {"2", "Alginato de cálcio placa - Tamanho: 15 x 15"}});
    else if (alginato == QLatin1String("2"))
        placa = QStringLiteral("Alginato de cálcio fita - 44cm/2g");
    l.escreveProduto(placa, l.quantidade("-Qtde.:", "QUANTANGINATO"));

    l.escreve(l.escolha("HIDROGEL", {{"1", "Hidrogel estéril"}, {"2", "Hidrogel não estéril"}}));

    // Size and quantity are both optional here and bring their own leading comma, so either may be
    // missing without leaving a gap. FILMES "3", quantity "2" and size "4" give "Película de
    // poliuretano c/ coxin absorvente, quant. 2, 12x25".
    l.escreveProduto(l.escolha("FILMES", {{"1", "Película de poliuretano (não estéril)"},
                                          {"2", "Película de poliuretano (estéril)"},
                                          {"3", "Película de poliuretano c/ coxin absorvente"}}),
                     l.quantidade(", quant. ", "QUANTFILME")
                         + l.escolha("FILMESTAMANHO", {{"1", ", 5x10"},
                                                       {"2", ", 6,5x5"},
                                                       {"3", ", 10x12"},
                                                       {"4", ", 12x25"},
                                                       {"5", ", 15,5x8"},
                                                       {"6", ", 25x10"},
                                                       {"7", ", 15x20"}}));

    const QString hidrocoloide = l.escolha("HIDROCOLOIDES", {{"1", "Carboximetilcelulose placa transparente"},
                                                             {"2", "Carboximetilcelulose placa com alginato"}});
    const QString tamanhoPlaca =
        l.escolha("HIDROCOLOIDESTAMANHO", {{"1", "9 x 14"}, {"2", "10 x 10"}, {"3", "15 x 15"}, {"4", "20 x 20"}});
    // Unlike the film, this product is not written without a known size; the quantity stays
    // optional. Product "1" with size "3" and no quantity gives "Carboximetilcelulose placa
    // transparente- Tamanho: 15 x 15".
    if (!tamanhoPlaca.isEmpty())
        l.escreveProduto(hidrocoloide,
                         QStringLiteral("- Tamanho: ") + tamanhoPlaca + l.quantidade("-Qtde:", "QUANTFILMEH"));

    // There is no product column for this foam: choosing a size is choosing the product. A filled
    // QUANTESPUMA without a size writes nothing.
    const QString espuma = l.escolha("ESPUMATAMANHO", {{"1", "5 x 6"},
                                                       {"2", "9 x 9"},
                                                       {"3", "10 x 10"},
                                                       {"4", "10 x 20"},
                                                       {"5", "12,5 x 12,5"},
                                                       {"6", "17,5 x 17,5"},
                                                       {"7", "22,5 x 22,5"},
                                                       {"8", "15 x 15"},
                                                       {"9", "23x23,2"}});
    if (!espuma.isEmpty())
        l.escreve(QStringLiteral("Espuma com borda adesiva-Tamanho: ") + espuma + l.quantidade("-Qtde:", "QUANTESPUMA"));
    l.escreveSe(l.marcado("ESPALLECAVITY"), "Espuma para cavidade");

    // Three independent details follow the product, each carrying its own separator. Product "2",
    // size "1", quantity "1" and reservoir "2" give "VAC Espuma com prata pequena, quant. 1,
    // reservatório 500ml".
    l.escreveProduto(l.escolha("TERAPIAPRESSAONEGATIVA", {{"1", "VAC Espuma simples"}, {"2", "VAC Espuma com prata"}}),
                     l.escolha("TAMESPUMA1", {{"1", " pequena"}, {"2", " média"}, {"3", " grande"}})
                         + l.quantidade(", quant. ", "QUANTESPUMA1")
                         + l.escolha("RESESPUMA1", {{"1", ", reservatório 300ml"},
                                                    {"2", ", reservatório 500ml"},
                                                    {"3", ", reservatório 1000ml"}}));

    const QString prata = l.escolha("COBERTURA", {{"1", "Hidrofibra com prata"},
                                                  {"2", "Espuma com prata"},
                                                  {"3", "Malha com prata nanocristalina"},
                                                  {"4", "Alginato com prata"},
                                                  {"5", "Carvão com prata"}});
    const QString tamanhoPrata =
        l.escolha("COBERTURATAMANHO", {{"1", "10 x 10 "}, {"2", "10,5 x 10,5"}, {"3", "15 x 15"}, {"4", "19 x 10,5"}});
    // Product and size are both required: the outer test drops the line without a size,
    // `escreveProduto` drops it without a product.
    if (!tamanhoPrata.isEmpty())
        l.escreveProduto(prata, QStringLiteral("- Tamanho: ") + tamanhoPrata + l.quantidade(", quant. ", "QUANTPRATA"));
}

void coberturasSecundarias(Linhas& l)
{
    l.escreve(l.escolha("TERAPIACOMPRESSIVA", {{"1", "Compressão inelástica"}, {"2", "Compressão elástica"}}));
    l.escreveProduto(l.escolha("ATADURACREPOM", {{"1", "Atadura de Crepom 10x10"},
                                                 {"2", "Atadura de Crepom 15x15"},
                                                 {"3", "Atadura de Crepom 20x20"}}),
                     l.quantidade(", quant. ", "QUANTGAZE2"));
    // These four gauzes have no choice column; a filled quantity is itself the choice, and an
    // empty one leaves the line out. "3" in GAZEESTERIL gives "Gaze estéril 7,5 x 7,5 - Qtde.:3".
    l.escreve(l.quantidade("Gaze estéril 7,5 x 7,5 - Qtde.:", "GAZEESTERIL"));
    l.escreve(l.quantidade("Gaze algodoada pequena - Qtde.:", "ZOLBECPEQUENO"));
    l.escreve(l.quantidade("Gaze algodoada média - Qtde.:", "ZOLBECMEDIO"));
    l.escreve(l.quantidade("Gaze algodoada grande - Qtde.:", "ZOLBECGRANDE"));

    // Code "5" takes the interval from the free text column; with codes "1" to "4" that text is
    // ignored. So "2" prints "Intervalo de Troca: a cada 3 dias", and "5" with an empty text
    // prints no line.
    const QString troca = l.valor("TEMPOTROCA") == QLatin1String("5")
                              ? l.valor("TEMPOTROCAOUTROS")
                              : l.escolha("TEMPOTROCA", {{"1", "diário"},
                                                         {"2", "a cada 3 dias"},
                                                         {"3", "a cada 5 dias"},
                                                         {"4", "a cada 7 dias"}});
    if (!troca.isEmpty())
        l.escreve(QStringLiteral("Intervalo de Troca: ") + troca);
}

void condutas(Linhas& l)
{
    const bool cultura = l.marcado("OCINDCULTFERIDA");
    const bool cirurgia = l.marcado("OCAVACIRURGERAL");
    const bool nutricao = l.marcado("OCAVALIANUTRI");
    const bool outras = l.preenchido("OCOUTROSEDIT");
    // The OCOUTROS mark brings the heading only together with its text, so the heading does not
    // stand above nothing. It has to be decided before the conduct lines, since lines are only
    // appended.
    l.escreveSe((l.marcado("OCOUTROS") && outras) || cultura || cirurgia || nutricao, "OUTRAS CONDUTAS");
    l.escreveSe(cultura, "Indico cultura da ferida");
    l.escreveSe(cirurgia, "Sugiro avaliação com Cirurgia Geral");
    l.escreveSe(nutricao, "Solicito avaliação nutricional");
    l.escreve(l.valor("OCOUTROSEDIT"));
    // Heading and text are written as a pair or not at all. Line breaks inside the text are not
    // split: the whole observation stays one entry of the list, and so becomes one PELE_ITEM row.
    if (l.preenchido("OBSERVACAO")) {
        l.escreveSe(true, "OBSERVAÇÕES");
        l.escreve(l.valor("OBSERVACAO"));
    }
}

QString texto(const QVariant& valor)
{
    // The null test comes first because a null of a numeric type can convert to "0", which
    // `preenchido` would take for a filled quantity.
    return valor.isNull() ? QString() : valor.toString();
}

}  // namespace WS_UNIDADE
}  // namespace

QStringList GeraTextoCurativo(const CampoLesao& campo)
{
    // The callback is asked for some columns more than once, GAZES for example, so it must give
    // the same answers throughout the call. The order of the four calls below is the order of the
    // print.
    WS_UNIDADE::Linhas linhas(campo);
    WS_UNIDADE::solucoes(linhas);
    WS_UNIDADE::coberturasPrimarias(linhas);
    WS_UNIDADE::coberturasSecundarias(linhas);
    WS_UNIDADE::condutas(linhas);
    return linhas.resultado();
}

void ReconstroiTextosCurativo(db::Database& banco, db::Transaction& tr, int pele)
{
    // The regions are gathered completely and their statement goes out of scope before the first
    // write, so no read of the list is open while lines are replaced. Rows of regions 3, 7 and 3
    // give the list 3, 7: each region is rebuilt once, and rows without a region are left out.
    QList<int> partes;
    {
        db::Statement regioes(banco, &tr);
        regioes.setSql(QStringLiteral("SELECT PARTEDOCORPO FROM PELEGRUPO WHERE PELE = :PELE AND PARTEDOCORPO IS NOT NULL "
                                      "ORDER BY INDICE"));
        regioes.param(QStringLiteral("PELE")).setValue(pele);
        regioes.execute();
        while (regioes.next())
            if (!partes.contains(regioes.value(0).toInt()))
                partes << regioes.value(0).toInt();
    }

    // All regions or none: a failing write leaves the lines of the previous print.
    db::UnitOfWork unidade(tr);
    for (const int parte : partes) {
        const QVariantMap chave{{QStringLiteral("PELE"), pele}, {QStringLiteral("PARTE"), parte}};
        // The old lines go first, whatever follows: a region whose newest lesion prescribes
        // nothing ends with no lines instead of keeping outdated ones.
        db::exec(banco, QStringLiteral("DELETE FROM PELE_ITEM WHERE PELE = :PELE AND PARTE = :PARTE"), chave, &tr);

        // Two lesion rows of one region: the newer one speaks for both.
        db::Statement lesao(banco, &tr);
        // All columns are fetched because the text blocks ask for them by name. Of two rows of a
        // region with INDICE 10 and 14, the descending order with FIRST 1 returns 14.
        lesao.setSql(QStringLiteral("SELECT FIRST 1 * FROM PELEGRUPO WHERE PELE = :PELE AND PARTEDOCORPO = :PARTE "
                                    "ORDER BY INDICE DESC"));
        lesao.param(QStringLiteral("PELE")).setValue(pele);
        lesao.param(QStringLiteral("PARTE")).setValue(parte);
        lesao.execute();
        if (!lesao.next())
            continue;
        // The lambda reads from the statement's current row each time a block asks for a column,
        // so the statement must stay open on that row until the list is complete. It is closed
        // right after, before the inserts begin.
        const QStringList linhas =
            GeraTextoCurativo([&lesao](const QString& coluna) { return WS_UNIDADE::texto(lesao.value(coluna)); });
        lesao.close();

        // One row per line, in print order. The insert names no position column, so the sequence
        // of these inserts is all it passes on about the order; keep them one after the other. An
        // empty list inserts nothing.
        for (const QString& linha : linhas)
            db::exec(banco, QStringLiteral("INSERT INTO PELE_ITEM (PELE, PARTE, TEXTO) VALUES (:PELE, :PARTE, :TEXTO)"),
                     {{QStringLiteral("PELE"), pele}, {QStringLiteral("PARTE"), parte}, {QStringLiteral("TEXTO"), linha}},
                     &tr);
    }
    // Reached when every region went through. An exception thrown in the loop leaves the function
    // before this call, so the unit stays uncommitted. With no regions the loop is skipped and an
    // empty unit is committed.
    unidade.commit();
}

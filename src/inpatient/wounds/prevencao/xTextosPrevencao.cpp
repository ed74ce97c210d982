/*
 * Turns a record held as a map of columns into the text lines of a printed prevention sheet. The
 * small readers at the top treat a missing column and a null alike, so the builders just test a
 * mark, a text, a date or a code and append a line when it holds. The order of the appends is the
 * order of the print. The schedule builder takes nothing but a line count, so a count taken from
 * the measures needs them built first. No state is kept between calls.
 */
#include "inpatient/wounds/prevencao/xTextosPrevencao.h"

#include <QDateTime>

#include "inpatient/wounds/prevencao/xTotalBraden.h"

namespace {
namespace WS_UNIDADE {

// A column that is not in the map gives an invalid variant and so an empty text, the same as a
// null; the readers that build on this need no check for a missing key. Keys are compared with
// case, so the map must carry the column names in capitals, as they are written here.
QString texto(const QVariantMap& r, const char* coluna)
{
    return r.value(QString::fromLatin1(coluna)).toString();
}

// Trimming lets an S padded with spaces count as marked. The comparison is with a capital S alone:
// "s", "N", a null or a missing column all read as not marked.
bool marcado(const QVariantMap& r, const char* coluna)
{
    return texto(r, coluna).trimmed() == QLatin1String("S");
}

// A text made of blanks counts as empty. The trimming is for the test alone: callers print the
// text as it is stored.
bool preenchido(const QVariantMap& r, const char* coluna)
{
    return !texto(r, coluna).trimmed().isEmpty();
}

bool temData(const QVariantMap& r, const char* coluna)
{
    const QVariant v = r.value(QString::fromLatin1(coluna));
    // A value that is present but does not convert to a date-time counts as no date, so callers
    // can convert it after this test without checking again.
    return !v.isNull() && v.toDateTime().isValid();
}

// An empty date of a pair prints blank, never as the zero day of the date type.
QString data(const QVariantMap& r, const char* coluna)
{
    // The time of day is dropped here; the mattress and urinary device lines format their own
    // dates because they print the hour too.
    return temData(r, coluna) ? r.value(QString::fromLatin1(coluna)).toDateTime().date().toString(
                                    QStringLiteral("dd/MM/yyyy"))
                              : QString();
}

const QString separador = QString(58, QLatin1Char('-'));

// The dashes and the blank are entries of the list like any text line, so both count in its size.
void separa(QStringList& l, bool linhaVazia = true)
{
    l << separador;
    if (linhaVazia)
        l << QString();
}

// The text of a code, empty for a code outside the list.
QString codigo(const QVariantMap& r, const char* coluna, std::initializer_list<const char*> textos)
{
    bool ok = false;
    const int n = texto(r, coluna).trimmed().toInt(&ok);
    // Codes start at 1 and the list at 0, so code 2 of three texts takes the element at offset 1.
    // The range is tested before the pointer moves: 0, 4, letters or an empty column give an empty
    // text instead of a read outside the list.
    if (!ok || n < 1 || n > int(textos.size()))
        return {};
    return QString::fromUtf8(*(textos.begin() + (n - 1)));
}

}  // namespace WS_UNIDADE
}  // namespace

// Headings, dashes, the admission line and the Braden caption come out for any record, while marks
// and free texts add a line just when they are recorded, so the number of lines varies.
QStringList LinhasAvaliacaoPrevencao(const QVariantMap& r)
{
    namespace d = WS_UNIDADE;
    QStringList l;
    l << (d::marcado(r, "ADMTLESAO") ? QStringLiteral("  Admissão: Admitido com Lesão")
                                     : QStringLiteral("  Admissão: Admitido sem Lesão"));
    d::separa(l);
    l << QStringLiteral("# Escala de Braden #");
    QStringList itens;
    // An item missing from the record still goes in, as an empty text. That is what makes
    // TotalBraden give nothing, rather than a total that is too low.
    for (const char* c : {"PERCEPCAOSENSORIAL", "UMIDADEPELE", "ATIVIDADEFISICA", "MOBILIDADE", "NUTRICAO", "FRICCAO"})
        itens << d::texto(r, c);
    // Items 3, 3, 2, 2, 3 and 2 add up to 15 and print "15 a 18 risco leve - Total: 15"; with one
    // item blank the caption stands with nothing after it.
    const std::optional<int> total = TotalBraden(itens);
    l << QStringLiteral("  Escala de Braden: ") + (total ? TextoBraden(*total) : QString());
    d::separa(l);
    l << QStringLiteral("# Inspeção diária de pele #");
    // The order of this table is the order on paper. Its texts hold accents as UTF-8 bytes, so
    // they must be read with fromUtf8, while the plain column names go through fromLatin1.
    const struct {
        const char* coluna;
        const char* linha;
    } marcas[] = {{"IDPTURGORMANTIDOS", "  Turgor e elesticidade mantidos"},
                  {"IDPTURGORDIMINUIDO", "  Turgor e elasticidade diminuidos"},
                  {"IDPPELEINTEGRA", "  Pele íntegra"},
                  {"EDEMA", "  Edema"},
                  {"PELESECADESCAMA", "  Pele seca descamada"},
                  {"IDPDERMATITEC", "  Dermatite Associada a Incontinência - DAI"}};
    for (const auto& m : marcas)
        if (d::marcado(r, m.coluna))
            l << QString::fromUtf8(m.linha);
    // These columns hold free text instead of an S, so they are tested for content and their text
    // follows the label.
    const struct {
        const char* coluna;
        const char* rotulo;
    } textos[] = {{"OUTRASDERMATITES", "  Outras dermatites: "},
                  {"IDPOUTRASEDIT", "  Outras lesões de pele: "},
                  {"HIPEREMIAFIXA", "  Hiremia fixa: "}};
    for (const auto& t : textos)
        if (d::preenchido(r, t.coluna))
            l << QString::fromUtf8(t.rotulo) + d::texto(r, t.coluna);
    d::separa(l);
    return l;
}

// Builds the measures block by block under fixed headings, which print even when nothing below
// them is recorded. The two lambdas append to the same list, so moving a call moves its line on
// the sheet.
QStringList LinhasMedidasPrevencao(const QVariantMap& r)
{
    namespace d = WS_UNIDADE;
    QStringList l;
    l << QStringLiteral("# Medidas de Prevenção/Prescrição #");
    const QString colchao = d::texto(r, "ICPIRAMIDAL").trimmed();
    const QVariant dataColchao = r.value(QStringLiteral("ICPIRAMIDALDATA"));
    // Without an AM/PM mark in the format, "hh" counts to 23, so half past two in the afternoon
    // prints as 14:30. A missing date leaves the brackets after the mattress type empty.
    const QString quando = d::temData(r, "ICPIRAMIDALDATA")
                               ? dataColchao.toDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm"))
                               : QString();
    // The type decides whether there is a line at all: with a code other than 1 or 2 nothing
    // prints, even if a date is stored.
    if (colchao == QLatin1String("1"))
        l << QStringLiteral("  Instalação de colchão: Piramidal (") + quando + QStringLiteral(")");
    else if (colchao == QLatin1String("2"))
        l << QStringLiteral("  Instalação de colchão: Pneumático (") + quando + QStringLiteral(")");
    if (d::preenchido(r, "PPOSSEAEDIT"))
        l << QStringLiteral("  Proteger proeminências ósseas, região: ") + d::texto(r, "PPOSSEAEDIT");
    // One date of the pair is enough for the line, and the other then prints blank after its
    // caption; with neither the line is left out.
    const auto par = [&](const char* rotulo, const char* instalacao, const char* troca) {
        if (d::temData(r, instalacao) || d::temData(r, troca))
            l << QString::fromUtf8(rotulo) + d::data(r, instalacao) + QStringLiteral(", Troca: ") + d::data(r, troca);
    };
    par("  Pelicula de poliuretano não esteril: Instalação->", "POFTINSTALACAO", "POFTTROCA");
    par("  Protetor de calcâneos: Instalação->", "POPCINSTALACAO", "POPCTROCA");
    d::separa(l);
    l << QStringLiteral("# Reposicionamento no leito #");
    // The angle refines the mark and does not replace it: code 1 prints 30º, code 2 prints 45º,
    // any other value prints the line without an angle, and an angle without the mark prints
    // nothing.
    if (d::marcado(r, "REPOCABECEIRA")) {
        const QString grau = d::texto(r, "REPOCABEGRAU").trimmed();
        l << (grau == QLatin1String("1")   ? QStringLiteral("  Manter cabeceira elevada 30º")
              : grau == QLatin1String("2") ? QStringLiteral("  Manter cabeceira elevada 45º")
                                           : QStringLiteral("  Manter cabeceira elevada"));
    }
    const auto marca = [&](const char* coluna, const char* linha) {
        if (d::marcado(r, coluna))
            l << QString::fromUtf8(linha);
    };
    marca("REPOPC", "  Mudança de decúbito de 2/2 horas");
    marca("REPOALIVIOD", "  Alívio de pressão a 30º de 2/2 horas");
    marca("REPOMOVIMENTACAO", "  Estimular movimentação ativa");
    d::separa(l);
    l << QStringLiteral("# Reposicionar tubos e fixações #");
    par("  Fixador SNE: Instalação->", "FIXADORSNE", "FIXADORSNETROCA");
    par("  Fixador TQT: Instalação->", "FIXADORTQT", "FIXADORTQTTROCA");
    par("  Fixador CVC: Instalação->", "FIXADORCVC", "FIXADORCVCTROCA");
    par("  Fixador TOT: Instalação->", "FIXADORTOT", "FIXADORTOTTORCA");
    par("  Fixador SVF: Instalação->", "FIXADORSVF", "FIXADORSVFTROCA");
    par("  Fixador de Drenos: Instalação->", "FIXADORDRENO", "FIXADORDRENOTROCA");
    d::separa(l);
    l << QStringLiteral("# Penso cirúrgico #");
    // A location or an installation date opens the line. Unlike the pairs above, a replacement
    // date alone does not.
    if (d::preenchido(r, "PPECVC") || d::temData(r, "PPECVCINSTALADO"))
        l << QStringLiteral("  Película de poliuretano estéril p CVC: Local-> ") + d::texto(r, "PPECVC") +
                 QStringLiteral(" Instalação->") + d::data(r, "PPECVCINSTALADO") + QStringLiteral(", Troca: ") +
                 d::data(r, "PRECVCTROCA");
    if (d::preenchido(r, "PPCA") || d::temData(r, "PPCAINSTALADO"))
        l << QStringLiteral("  Película de poliuretano com coxim absorvente: Local-> ") + d::texto(r, "PPCA") +
                 QStringLiteral(" Instalação->") + d::data(r, "PPCAINSTALADO") + QStringLiteral(", Troca: ") +
                 d::data(r, "PPCATROCA");
    d::separa(l);
    l << QStringLiteral("# Higiêne, hidratação e manejo da umidade da pele #");
    if (d::preenchido(r, "HIDRATOPICA"))
        l << QStringLiteral("  Hidratação tópica com: ") + d::texto(r, "HIDRATOPICA");
    marca("HIDRATACAOINT", "  Higiene íntima com água e sabão a cada troca de fralda");
    marca("HIDRATACAOTROCAFRALDA", "  Intensificar troca de fralda");
    marca("PAOXIDOZINCO", "  Óxido de Zinco");
    marca("PACREMEBAR", "  Creme barreira");
    marca("PABEPANTOL", "  Bepantol a cada troca de fralda");
    marca("PPS", "  Película protetora spray");
    marca("LHI", "  Lenço de higiêne íntima");
    // The hour is printed because the line asks for a change every 24 hours, which the day alone
    // would not time.
    if (d::temData(r, "DISPURINARIO"))
        l << QStringLiteral("  Dispositivo urinário instalado em: ") +
                 r.value(QStringLiteral("DISPURINARIO")).toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm")) +
                 QStringLiteral(", trocar a cada 24 horas.");
    // No blank follows the last dashes, so the list ends on them and a count taken from it has no
    // trailing empty line.
    d::separa(l, false);
    return l;
}

QStringList LinhasAprazamentoPrevencao(int linhasMedidas)
{
    QStringList l;
    // Starting at 1 gives one row fewer than the lines: 10 lines give 9 rows, and 1, 0 or a
    // negative count gives an empty list. The twelve slots of a row, two hours each, cover one
    // day.
    for (int i = 1; i < linhasMedidas; ++i)
        l << QStringLiteral("__|__|__|__|__|__|__|__|__|__|__|__ ");
    return l;
}

// Lists the marked lesion types first, then an empty line and the characteristics. Most lines come
// from helpers that return an empty text when there is nothing to say, and the lambda that appends
// drops those.
QList<LinhaLesaoPele> LinhasLesaoPele(const QVariantMap& r)
{
    namespace d = WS_UNIDADE;
    QList<LinhaLesaoPele> l;
    // Dropping empty texts here lets callers pass the result of a code lookup straight in; an
    // unset code then leaves no gap on the sheet.
    const auto linha = [&](const QString& t, bool titulo = false) {
        if (!t.isEmpty())
            l.append({t, titulo});
    };
    const QString tipo = d::texto(r, "TIPOLESAO").trimmed();
    // One TIPOLESAO column serves all the marked types of the record. When it is neither 1 nor 2
    // the result is empty, name included, so a caller that must still print the name has to supply
    // it.
    const auto agudaCronica = [&](const char* nome) {
        const QString n = QString::fromUtf8(nome);
        if (tipo == QLatin1String("1"))
            return n + QStringLiteral(" - Aguda");
        if (tipo == QLatin1String("2"))
            return n + QStringLiteral(" - Crônica");
        return QString();
    };
    if (d::marcado(r, "TLCIRURGICA")) {
        const QString k = agudaCronica("Cirúrgica");
        if (!k.isEmpty()) {
            linha(QStringLiteral("    TIPO DE LESÃO"), true);
            linha(k);
        }
    }
    // The name is fixed and the two codes just extend it, so a marked burn has a line even with
    // both unset. Grade 2 with etiology 3 gives "Queimadura de segundo grau, etiologia química".
    if (d::marcado(r, "TLQUEIMADURA"))
        linha(QStringLiteral("Queimadura") +
              d::codigo(r, "GRAU_QUEIMADURA", {" de primeiro grau", " de segundo grau", " de terceiro grau"}) +
              d::codigo(r, "ETIOLOGIA",
                        {", etiologia térmica", ", etiologia elétrica", ", etiologia química", ", etiologia radioativa"}));
    if (d::marcado(r, "TLDESISCENCIA"))
        linha(agudaCronica("Deiscência"));
    if (d::marcado(r, "TLFISTULA"))
        linha(agudaCronica("Fístula"));
    if (d::marcado(r, "TLTRAUMATICA")) {
        QString k = agudaCronica("Traumática");
        // The fallback keeps the name when acute or chronic is not set; without it a code 3 would
        // print as ", Contusa" alone.
        if (k.isEmpty())
            k = QStringLiteral("Traumática");
        linha(k + d::codigo(r, "TRAUMATICA",
                            {", Incisa", ", Perfurante", ", Contusa", ", Corcontusa", ", Transfixante", ", Escoriação"}));
    }
    if (d::marcado(r, "TLULCERAPRE")) {
        linha(agudaCronica("Úlcera por pressão"));
        linha(d::codigo(r, "ULCERAPRESSAO",
                        {"Categoria I - Hiperemia Fixa", "Categoria II - Flictema rompido ou Íntegro",
                         "Categoria III - Tecido subcutânceo ou gordura",
                         "Categoria IV - Músculo, fáscia, osso, tendão e articulação", "Úlcera não estadiável",
                         "Lesão tissular profunda"}));
    }
    if (d::marcado(r, "TLPDIABETICO")) {
        linha(agudaCronica("Pé diabético"));
        // The codes run one ahead of the grades they print: code 1 is "Grau 0" and code 6 is "Grau
        // 5".
        linha(d::codigo(r, "PDIABETICO",
                        {"Grau 0 - Risco elevado, ausência de úlcera (calosidades, dedos em garras ou outras "
                         "anormalidades ósseas)",
                         "Grau 1 - Úlcera superficial, não infectada",
                         "Grau 2 - Úlcera profunda, ausência de abscesso ou osteomielite",
                         "Grau 3 - Úlcera profunda com osteomielite ou formação de abscesso",
                         "Grau 4 - Gangrena localizada (dedo, parte dianteira do pé ou calcanhar)",
                         "Grau 5 - Gangrena em todo o pé"}));
    }
    if (d::marcado(r, "TLVASCULOGENICA")) {
        linha(agudaCronica("Vasculogênica"));
        linha(d::codigo(r, "VASCULOGENICA", {"Venosa", "Arterial", "Mista"}));
    }
    if (d::preenchido(r, "TLOUTROSEDIT"))
        linha(QStringLiteral("Outros: ") + d::texto(r, "TLOUTROSEDIT"));
    if (d::marcado(r, "TLOSTOMIA")) {
        linha(agudaCronica("Estoma"));
        // Every stoma code the screen offers prints its name.
        linha(d::codigo(r, "OSTOMIA",
                        {"Traqueostomia", "Colostomia", "Jejunostomia", "Ileostomia", "Urostomia", "Gastronomia"}));
        const struct {
            const char* coluna;
            const char* texto;
        } complicacoes[] = {{"OSTDP", "Dermatite Periestomal"}, {"OSTRETRA", "Retração"}, {"OSTNECRO", "Necrose"},
                            {"OSTINF", "Infecção"},              {"OSTPROLAP", "Prolapso"}, {"OSTHP", "Hérnia Periestomal"},
                            {"OSTHEMORR", "Hemorragia"},         {"OSTSA", "Sem Alterações"}};
        // The complications are read just for a marked stoma, and each marked one gets a line of
        // its own.
        for (const auto& c : complicacoes)
            if (d::marcado(r, c.coluna))
                linha(QString::fromUtf8(c.texto));
    }
    // Appended directly because the lambda would drop an empty text, and the gap between the two
    // parts would be lost.
    l.append({QString(), false});
    linha(QStringLiteral("    CARACTERISTICAS DA LESÃO"), true);
    linha(d::codigo(r, "CARGABAC",
                    {"Carga Bacteriana: Limpa", "Carga Bacteriana: Contaminada", "Carga Bacteriana: Infectada",
                     "Carga Bacteriana: Colonizada"}));
    // The measures share one line, as in "Largura: 3, Comprimento: 4, Profundidade: 1"; with all
    // of them blank the text stays empty and no line is added.
    QString tamanho;
    if (d::preenchido(r, "LARGURA"))
        tamanho += QStringLiteral("Largura: ") + d::texto(r, "LARGURA");
    if (d::preenchido(r, "COMPRIMENTO"))
        tamanho += QStringLiteral(", Comprimento: ") + d::texto(r, "COMPRIMENTO");
    if (d::preenchido(r, "PROFUNDIDADE"))
        tamanho += QStringLiteral(", Profundidade: ") + d::texto(r, "PROFUNDIDADE");
    linha(tamanho);
    // Joins the marked captions on one line and adds no separator, so each caption carries its
    // own: a leading space for the borders, a closing semicolon for the colours. BORDASF and
    // BORDASMAC marked give "Borda Fixas Maceradas".
    const auto lista = [&](const char* inicio, std::initializer_list<std::pair<const char*, const char*>> marcas) {
        QString t;
        for (const auto& m : marcas)
            if (d::marcado(r, m.first))
                t += QString::fromUtf8(m.second);
        if (!t.isEmpty())
            linha(QString::fromUtf8(inicio) + t);
    };
    lista("Borda", {{"BORDASF", " Fixas"}, {"BORDASLIV", " Livres"}, {"BORDASMAC", " Maceradas"},
                    {"BORDASDES", " Descoladas"}, {"BORDASINT", " Íntegras"}, {"BORDASHIPER", " Hiperemiadas"}});
    lista("Coloração do leito: ", {{"COLORNEGRO", "Negro - Tecido necrótico;"},
                                   {"COLORAMAR", "Amarelo - Tecido desvitalizado, esfacelo;"},
                                   {"COLORVERM", "Vermelho - Tecido granulação;"},
                                   {"COLORVERDE", "Verde - Infectado;"},
                                   {"COLORROSA", "Tecido - rosa palida;"}});
    // The caption is repeated in every text so that it disappears together with an unset code.
    linha(d::codigo(r, "QNTEXSUDATO",
                    {"Quantidade do exsudato: Ausente", "Quantidade do exsudato: Mínima",
                     "Quantidade do exsudato: Moderado", "Quantidade do exsudato: Abundante"}));
    // Naming the type on the first pair lets the compiler deduce the list; the bare braces after
    // it could not do so alone. Unlike the borders, each marked aspect has its own line.
    for (const auto& [coluna, t] : {std::pair{"ASPSEROSO", "Seroso"}, {"ASPPURULENTO", "Purulento"},
                                    {"ASPSANGUI", "Sanguinolento"}, {"ASPSEROSAN", "Serosanguinolento"},
                                    {"ASPPIOSAN", "Piosanguinolento"}})
        if (d::marcado(r, coluna))
            linha(QStringLiteral("Aspecto do exsudato: ") + QString::fromUtf8(t));
    // The box governs here: a text left in the column under a cleared box does not print.
    if (d::marcado(r, "ASPOUTROS"))
        linha(QStringLiteral("Aspecto do exsudato:") + d::texto(r, "ASPOUTROSEDIT"));
    // Code 1 prints that there is no pain, which differs from an unset code, where nothing prints.
    linha(d::codigo(r, "DOR", {"Dor: Sem", "Dor: Leve", "Dor: Moderado", "Dor: Intenso", "Dor: Insuportável"}));
    linha(d::codigo(r, "ODOR", {"Odor: Ausente", "Odor: Leve", "Odor: Moderado", "Odor: Intenso"}));
    return l;
}

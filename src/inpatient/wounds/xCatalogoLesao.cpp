/*
 * Holds the fields of the lesion pages as one constant table and answers questions about it: the
 * options of a field, its component name, the field of a column, the caption of a code. The
 * lookups build on each other, from column to row, from row to parsed options, from option to
 * caption. The table is never changed, so pointers and spans into it stay valid while the program
 * runs. One function carries the numeric limits of the table over to a data set, as validators
 * that run later, when a value is checked.
 */
#include "inpatient/wounds/xCatalogoLesao.h"

#include "platform/db/DataSet.h"
#include "platform/db/EngineError.h"
#include "platform/db/Field.h"

namespace {
namespace WS_UNIDADE {

using wounds::CampoCatalogoLesao;
using P = wounds::PaginaLesao;
using T = wounds::TipoCampoLesao;

// These headings are named once because several rows repeat them, and a row that spelled its
// heading differently would no longer carry the same text. The spaces at their ends are part of
// the text, so a comparison with a trimmed heading fails. In this group the volume codes start at
// 0, so 0 is a real choice there and not a sign of an empty column.
constexpr const char* Limpeza = " 1 - Solução de Limpeza";
// The gauze codes run 0, 1, 5, 3 in the order shown. The code in front of the bar identifies an
// option, not its position, so neither reordering nor renumbering them by place is harmless.
constexpr const char* Gazes = " Gazes não aderentes ";
// Type and size are separate columns with codes of their own, so a 1 means a sheet in one and
// 10x10 in the other; a code has no meaning without its column.
constexpr const char* Alginatos = " Alginatos ";
constexpr const char* Filmes = " Filmes Transparentes ";
constexpr const char* Hidrocoloides = " Hidrocolóides ";
constexpr const char* Espuma = " Hidropolímero";
constexpr const char* Pressao = "Terapia por pressão negativa ";
constexpr const char* Prata = " Cobertura com prata";
constexpr const char* Secundaria = " Cobertura Secundária ";
// The choice of interval has a companion text column with an empty caption, for an interval
// outside the listed ones.
constexpr const char* Troca = " Tempo de troca ";
constexpr const char* Condutas = "Outras Condutas";
constexpr const char* PrescEstoma = "Prescrição do Estoma";
// Each colour is a check box with its own column, so several can be marked at once, which a choice
// with its single code could not hold.
constexpr const char* Leito = "Coloração do Leito da Ferida";
// This heading mixes kinds: check boxes for the aspects, a text with an empty caption, and a
// choice for the quantity.
constexpr const char* Aspecto = "Aspecto do Exsudato";
constexpr const char* Borda = "Borda";
constexpr const char* Dimensao = "Dimensão";
constexpr const char* CaractEstoma = "Característica do Estoma";

// One row per field: the column, the kind of control, the page, the heading of its group or null,
// the caption, the options or null, the upper limit, and a component name or null. Options are
// written as "code|caption" and separated by semicolons, so a caption cannot contain a semicolon.
// The captions hold accents and are read as UTF-8. Column names must be unique, since a lookup
// stops at the first match and would never reach a second row. A new column needs its own row here
// to be found by the functions below.
const CampoCatalogoLesao campos[] = {
    // "Tipo de Lesão"
    {"TIPOLESAO", T::Escolha, P::Tipo, nullptr, "Tipo", "1|Aguda;2|Crônica", 0, nullptr},
    {"TLCIRURGICA", T::Marca, P::Tipo, nullptr, "Cirúrgica", nullptr, 0, nullptr},
    {"TLQUEIMADURA", T::Marca, P::Tipo, nullptr, "Queimadura", nullptr, 0, "DBCheckBox163"},
    {"TLDESISCENCIA", T::Marca, P::Tipo, nullptr, "Deiscência", nullptr, 0, nullptr},
    {"TLFISTULA", T::Marca, P::Tipo, nullptr, "Fístula", nullptr, 0, nullptr},
    {"TLTRAUMATICA", T::Marca, P::Tipo, nullptr, "Traumática", nullptr, 0, "DBCheckBox166"},
    {"TLULCERAP", T::Marca, P::Tipo, nullptr, "Úlcera por pressão", nullptr, 0, "DBCheckBox167"},
    {"TLPDIABETICO", T::Marca, P::Tipo, nullptr, "Pé Diabético", nullptr, 0, "DBCheckBox168"},
    {"TLVASCULOGENICA", T::Marca, P::Tipo, nullptr, "Vasculogênica", nullptr, 0, "DBCheckBox169"},
    {"TLOSTOMIA", T::Marca, P::Tipo, nullptr, "Estoma", nullptr, 0, "DBCheckBox170"},
    {"REGIAOOUTROS", T::Texto, P::Tipo, nullptr, "Outros", nullptr, 0, nullptr},
    {"ETIOLOGIA", T::Escolha, P::Tipo, nullptr, "Etiologia", "1|Térmica;2|Elétrica;3|Química;4|Radioativa", 0, "etiologia"},
    {"GRAU_QUEIMADURA", T::Escolha, P::Tipo, nullptr, "Grau Queimadura", "1|Primeiro;2|Segundo;3|Terceiro", 0,
     "grau_queimadura"},
    {"TRAUMATICA", T::Escolha, P::Tipo, nullptr, "Traumática",
     "1|Incisiva;2|Perfurante;3|Contusa;4|Cortocontusa;5|Transfixante;6|Escoriação", 0, "traumatica"},
    {"ULCERAPRESSAO", T::Escolha, P::Tipo, nullptr, "Úlcera por Pressão",
     "1|I - Hiperemia fixa;2|II - Flictema rompido ou íntegro;3|III - Tecido subcutâneo;"
     "4|IV - Músculo, fáscia, osso, tendão e articulação;5|Úlcera não estadiável;6|Lesão tissular profunda",
     0, "ulcera"},
    {"PEDIABETICO", T::Escolha, P::Tipo, nullptr, "Pé Diabético",
     "1|Grau 0 - Risco elevado, ausência de úlcera (calosidades, dedos em garras ou outras Anormalidades Ósseas);"
     "2|Grau 1 - Úlcera superficial, não infectada;3|Grau 2 - Úlcera profunda, ausência de abscesso ou osteomielite;"
     "4|Grau 3 - Úlcera profunda com osteomielite ou formação de abscesso;"
     "5|Grau 4 - Gangrena localizada (dedo, parte dianteira do pé ou calcanhar);6|Grau 5 - Gangrena em todo pé",
     0, "pediabetico"},
    {"VASCULOGENICA", T::Escolha, P::Tipo, nullptr, "Vasculogênica", "1|Venosa;2|Arterial;3|Mista", 0, "vasculogenica"},
    {"OSTOMIA", T::Escolha, P::Tipo, nullptr, "Estoma",
     "1|Traqueostomia;2|Colostomia;3|Jejunostomia;4|Ileostomia;5|Urostomia;6|Gastronomia", 0, "w_Estoma"},

    // "Caracteristica da Lesão"
    {"COLORNEGRO", T::Marca, P::Caracteristica, Leito, "Negro - Tecido Necrótico", nullptr, 0, nullptr},
    {"COLORAMA", T::Marca, P::Caracteristica, Leito, "Amarelo - Tecido Desvitalizado, Esfacelo", nullptr, 0, nullptr},
    {"COLORVER", T::Marca, P::Caracteristica, Leito, "Vermelho - Tecido Granulado", nullptr, 0, nullptr},
    {"EPITELIZACAO", T::Marca, P::Caracteristica, Leito, "Rosa - Epitelização", nullptr, 0, nullptr},
    {"COLORVERDE", T::Marca, P::Caracteristica, Leito, "Verde - Infecção", nullptr, 0, nullptr},
    {"COLORROSA", T::Marca, P::Caracteristica, Leito, "Tecido - Rosa Palida", nullptr, 0, nullptr},
    {"HIPERGRANULACAO", T::Marca, P::Caracteristica, Leito, "Vermelho Hipergranulação", nullptr, 0, nullptr},
    {"ASPSEROSO", T::Marca, P::Caracteristica, Aspecto, "Seroso", nullptr, 0, nullptr},
    {"ASPPURULENTO", T::Marca, P::Caracteristica, Aspecto, "Purulento", nullptr, 0, nullptr},
    {"ASPSANGUI", T::Marca, P::Caracteristica, Aspecto, "Sanguinolento", nullptr, 0, nullptr},
    {"ASPSERO", T::Marca, P::Caracteristica, Aspecto, "Serosanguinolento", nullptr, 0, nullptr},
    {"ASPPIO", T::Marca, P::Caracteristica, Aspecto, "Piosanguinolento", nullptr, 0, nullptr},
    {"ASPOUTRO", T::Marca, P::Caracteristica, Aspecto, "Outros", nullptr, 0, "DBCheckBox106"},
    {"ASPOUTROEDIT", T::Texto, P::Caracteristica, Aspecto, "", nullptr, 0, "DBEdit11"},
    {"QNTEXSUDATO", T::Escolha, P::Caracteristica, Aspecto, "Quantidade de Exsudato",
     "1|Ausente;2|Mínimo;3|Moderado;4|Abundante", 0, nullptr},
    {"BORDAFIXA", T::Marca, P::Caracteristica, Borda, "Aderida", nullptr, 0, nullptr},
    {"BORDADESC", T::Marca, P::Caracteristica, Borda, "Descolada", nullptr, 0, nullptr},
    {"BORDALIVRES", T::Marca, P::Caracteristica, Borda, "Hiperqueratose", nullptr, 0, nullptr},
    {"BORDAMACERADA", T::Marca, P::Caracteristica, Borda, "Macerada", nullptr, 0, nullptr},
    {"BORDAHIPER", T::Marca, P::Caracteristica, Borda, "Hiperemiada", nullptr, 0, nullptr},
    {"BORDAEPTELIZADA", T::Marca, P::Caracteristica, Borda, "Epitelizada", nullptr, 0, nullptr},
    {"BORDAEPIBOLIA", T::Marca, P::Caracteristica, Borda, "Epibolia", nullptr, 0, nullptr},
    {"BORDAERITEMA", T::Marca, P::Caracteristica, Borda, "Eritema", nullptr, 0, nullptr},
    {"TIPOBORDA", T::Escolha, P::Caracteristica, Borda, "Tipo", "R|Regular;I|Irregular", 0, nullptr},
    {"LARGURA", T::Texto, P::Caracteristica, Dimensao, "Largura", nullptr, 0, nullptr},
    {"COMPRIMENTO", T::Texto, P::Caracteristica, Dimensao, "Comprimento", nullptr, 0, nullptr},
    {"PROFUNDIDADE", T::Texto, P::Caracteristica, Dimensao, "Profundidade", nullptr, 0, nullptr},
    {"CARGABAC", T::Escolha, P::Caracteristica, nullptr, "Carga Bacteriana", "1|Limpa;2|Contaminada;3|Infectada;4|Colonizada",
     0, nullptr},
    {"OSTDP", T::Marca, P::Caracteristica, CaractEstoma, "Dermatite Periestomal", nullptr, 0, nullptr},
    {"OSTRETRA", T::Marca, P::Caracteristica, CaractEstoma, "Retração", nullptr, 0, nullptr},
    {"OSTNECRO", T::Marca, P::Caracteristica, CaractEstoma, "Necrose", nullptr, 0, nullptr},
    {"OSTINF", T::Marca, P::Caracteristica, CaractEstoma, "Infecção", nullptr, 0, nullptr},
    {"OSTPROLAP", T::Marca, P::Caracteristica, CaractEstoma, "Prolapso", nullptr, 0, nullptr},
    {"OSTHP", T::Marca, P::Caracteristica, CaractEstoma, "Hérnia Periestomal", nullptr, 0, nullptr},
    {"OSTHEMORR", T::Marca, P::Caracteristica, CaractEstoma, "Hemorragia", nullptr, 0, nullptr},
    {"OSTSA", T::Marca, P::Caracteristica, CaractEstoma, "Sem Alterações", nullptr, 0, nullptr},
    {"ESTENOSE", T::Marca, P::Caracteristica, CaractEstoma, "Estenose", nullptr, 0, nullptr},
    {"ODOR", T::Escolha, P::Caracteristica, nullptr, " Odor ", "1|Ausente;2|Leve;3|Moderado;4|Intenso", 0, nullptr},
    {"DOR", T::Escolha, P::Caracteristica, nullptr, "Dor ", "1|Sem;2|Leve;3|Moderada;4|Intensa;5|Insuportável", 0, nullptr},

    // "Prescrição"
    {"SLPROTOSAN", T::Marca, P::Prescricao, Limpeza, "Polihexanida e biguanida (PHMB)", nullptr, 0, "DBCheckBox30"},
    {"SLSOROFISI", T::Marca, P::Prescricao, Limpeza, "Solução Fisiológica 0,9%", nullptr, 0, "DBCheckBox31"},
    {"TIPOSOLUCAO", T::Escolha, P::Prescricao, Limpeza, " Volume ", "0|50ml;1|100ml;2|250ml;3|500ml", 0, "DBRadioGroup7"},
    {"QUANTSOLUCAO", T::Quantidade, P::Prescricao, Limpeza, "Quantidade", nullptr, 0, "DBEdit4"},
    {"PHMBAQUASPRAY", T::Marca, P::Prescricao, "Polihexanida e Biguanida (PHMB)", "PHMB Spray", nullptr, 0, nullptr},
    {"PHMBAQUAGEL", T::Marca, P::Prescricao, "Polihexanida e Biguanida (PHMB)", "PHMB Gel", nullptr, 0, nullptr},
    {"ACIDOGRAXOS", T::Marca, P::Prescricao, "Ácidos Graxos Essenciais", "AGE Óleo", nullptr, 0, nullptr},
    {"GAZES", T::Escolha, P::Prescricao, Gazes, " Tipos ",
     "0|Gaze rayon com AGE 7,5 x 7,5;1|Gaze rayon com AGE 7,5 x 15;5|Gaze rayon com petrolato 7,6 x 7,6;"
     "3|Gaze rayon com petrolato 7,5 x 20",
     0, nullptr},
    {"QUANTGAZE", T::Quantidade, P::Prescricao, Gazes, "Quantidade", nullptr, 10, nullptr},
    {"ALGINATOS", T::Escolha, P::Prescricao, Alginatos, " Tipos", "1|Alginato de cálcio placa;2|Alginato de cálcio fita", 0,
     "w_alginatos"},
    {"ALGINATOSTAMANHO", T::Escolha, P::Prescricao, Alginatos, " Tamanho ", "1|10x10;2|15x15", 0, "w_alginatostamanho"},
    {"QUANTANGINATO", T::Quantidade, P::Prescricao, Alginatos, "Quantidade", nullptr, 10, nullptr},
    {"FILMES", T::Escolha, P::Prescricao, Filmes, " Tipos de Filme ",
     "1|Película de poliuretano (não estéril);2|Película de poliuretano (estéril);"
     "3|Película de poliuretano c/ coxin absorvente",
     0, nullptr},
    {"FILMESTAMANHO", T::Escolha, P::Prescricao, Filmes, " Tamanho ", "1|5x10;2|6,5x5;3|10x12;4|12x25;5|15,5x8;6|25x10;7|15x20",
     0, nullptr},
    {"QUANTFILME", T::Quantidade, P::Prescricao, Filmes, "Quantidade", nullptr, 10, nullptr},
    {"HIDROCOLOIDES", T::Escolha, P::Prescricao, Hidrocoloides, " Tipos",
     "1|Carboximetilcelulose placa transparente;2|Carboximetilcelulose placa com alginato", 0, nullptr},
    {"HIDROCOLOIDESTAMANHO", T::Escolha, P::Prescricao, Hidrocoloides, " Tamanho ", "1|9x14;2|10x10;3|15x15;4|20x20", 0,
     nullptr},
    {"QUANTFILMEH", T::Quantidade, P::Prescricao, Hidrocoloides, "Quantidade", nullptr, 10, nullptr},
    {"HIDROGEL", T::Escolha, P::Prescricao, nullptr, "Hidrogel", "1|Hidrogel estéril ;2|Hidrogel não estéril", 0, nullptr},
    {"ESPUMA", T::Escolha, P::Prescricao, Espuma, "Tipos",
     "1|Com bordas adesivas;2|Sem bordas adesiva;3|Com borda de Silicone", 0, nullptr},
    {"ESPUMATAMANHO", T::Escolha, P::Prescricao, Espuma, " Tamanho ",
     "1|5x6;2|9x9;3|10x10;4|10x20;5|12,5x12,5;6|17,5x17,5;7|22,5x22,5;8|15x15;9|23x23,2", 0, nullptr},
    {"QUANTESPUMA", T::Quantidade, P::Prescricao, Espuma, "Quantidade", nullptr, 0, nullptr},
    {"ESPALLECAVITY", T::Marca, P::Prescricao, nullptr, "Espuma para cavidade", nullptr, 0, nullptr},
    {"TERAPIAPRESSAONEGATIVA", T::Escolha, P::Prescricao, Pressao, " Tipos ", "1|Espuma simples;2|Espuma com prata", 0,
     nullptr},
    {"TAMESPUMA1", T::Escolha, P::Prescricao, Pressao, " Tamanho", "1|Pequena;2|Media;3|Grande", 0, nullptr},
    {"RESESPUMA1", T::Escolha, P::Prescricao, Pressao, " Reservatório ", "1|300;2|500;3|1000", 0, nullptr},
    {"QUANTESPUMA1", T::Quantidade, P::Prescricao, Pressao, "Quantidade", nullptr, 0, nullptr},
    {"COBERTURA", T::Escolha, P::Prescricao, Prata, " Tipo ",
     "1|Hidrofibra c/ prata;2|Espuma com prata;3|Malha c/ prata nanocristalina;4|Alginato c/ prata;"
     "5|Carvão ativado c/ prata",
     0, nullptr},
    {"COBERTURATAMANHO", T::Escolha, P::Prescricao, Prata, " Tamanho ", "1|10x10;2|10,5x10,5;3|15x15;4|19x10,5", 0, nullptr},
    {"QUANTPRATA", T::Quantidade, P::Prescricao, Prata, "Quantidade", nullptr, 10, nullptr},
    {"ATADURACREPOM", T::Escolha, P::Prescricao, Secundaria, "Atadura",
     "1|Atadura de Crepom 10x10;2|Atadura de Crepom 15x15;3|Atadura de Crepom 20x20", 0, nullptr},
    {"QUANTGAZE2", T::Quantidade, P::Prescricao, Secundaria, "Quantidade", nullptr, 0, nullptr},
    {"GAZEESTERIL", T::Quantidade, P::Prescricao, "Gaze", "Estéril 7,5 x 7,5", nullptr, 15, nullptr},
    {"ZOLBECPEQUENO", T::Quantidade, P::Prescricao, "Gase Algodoada", "Pequeno", nullptr, 10, nullptr},
    {"ZOLBECMEDIO", T::Quantidade, P::Prescricao, "Gase Algodoada", "Médio", nullptr, 0, nullptr},
    {"ZOLBECGRANDE", T::Quantidade, P::Prescricao, "Gase Algodoada", "Grande", nullptr, 10, nullptr},
    {"TEMPOTROCA", T::Escolha, P::Prescricao, Troca, " Tempo ",
     "1|Troca diária;2|A cada 3 dias;3|A  cada 5 dias;4|A cada 7 dias;5|Outros", 0, nullptr},
    {"TEMPOTROCAOUTROS", T::Texto, P::Prescricao, Troca, "", nullptr, 0, nullptr},
    {"OCINDCULTFERIDA", T::Marca, P::Prescricao, Condutas, "Indico cultura da ferida", nullptr, 0, nullptr},
    {"OCAVACIRURGERAL", T::Marca, P::Prescricao, Condutas, "Sugiro avaliação com Cirurgia Geral", nullptr, 0, nullptr},
    {"OCAVALIANUTRI", T::Marca, P::Prescricao, Condutas, "Solicito avaliação nutricional", nullptr, 0, nullptr},
    {"OCOUTROS", T::Marca, P::Prescricao, Condutas, "Outros", nullptr, 0, nullptr},
    {"OCOUTROSEDIT", T::Texto, P::Prescricao, Condutas, "", nullptr, 0, nullptr},
    {"TERAPIACOMPRESSIVA", T::Escolha, P::Prescricao, nullptr, "Terapia compressiva",
     "1|Compressão inelástica;2|Compressão elástica", 0, nullptr},
    {"PPERIOSTPASOST", T::Marca, P::Prescricao, PrescEstoma, "Pasta para estoma", nullptr, 0, nullptr},
    {"PPERIOSTPOOST", T::Marca, P::Prescricao, PrescEstoma, "Pó para estoma", nullptr, 0, nullptr},
    {"PPERIOSTLENCO", T::Marca, P::Prescricao, PrescEstoma, "Lenço para estoma", nullptr, 0, nullptr},
    {"PPERIOSTSPRAY", T::Marca, P::Prescricao, PrescEstoma, "Película protetora spray", nullptr, 0, nullptr},
    {"PPERIOSTOUTROS", T::Marca, P::Prescricao, PrescEstoma, "Outros", nullptr, 0, "DBCheckBox44"},
    {"PPERIOSTOUTROEDIT", T::Texto, P::Prescricao, PrescEstoma, "", nullptr, 0, "DBEdit3"},
    {"PPTRAQUEOSTOMIA", T::Marca, P::Prescricao, PrescEstoma, "Para Traqueostomia", nullptr, 0, nullptr},

    // "Evolução/Observação"
    {"OBSERVACAO", T::Memo, P::Observacao, "Evolução / Observações", "", nullptr, 0, nullptr},
};

}  // namespace WS_UNIDADE
}  // namespace

namespace wounds {

// Splits at the semicolons first and then at the first bar of each item: "1|Aguda;2|Crônica" gives
// the code 1 with "Aguda" and the code 2 with "Crônica", in the order written. Neither part is
// trimmed, so spaces around a caption are kept, as in "Hidrogel estéril ".
QList<OpcaoLesao> OpcoesLesao(const char* opcoes)
{
    QList<OpcaoLesao> r;
    // Fields without options carry a null here, and it must be caught before the text is built and
    // split: splitting an empty text still gives one item, which would come out as an option with
    // no code and no caption.
    if (!opcoes)
        return r;
    // The second section runs from the first bar to the end, so a further bar would stay in the
    // caption. An item without a bar becomes a code with an empty caption.
    for (const QString& item : QString::fromUtf8(opcoes).split(QLatin1Char(';')))
        r.append({item.section(QLatin1Char('|'), 0, 0), item.section(QLatin1Char('|'), 1)});
    return r;
}

// Parses the text again on each call and hands back a list of its own, so a caller may change the
// result without touching the table; one that needs it often should keep it.
QList<OpcaoLesao> CampoCatalogoLesao::listaOpcoes() const
{
    return OpcoesLesao(opcoes);
}

QString CampoCatalogoLesao::nomeComponente() const
{
    // A component name of its own wins, and without one the column name serves: TLQUEIMADURA gives
    // "DBCheckBox163", while TLCIRURGICA gives "TLCIRURGICA". Both are plain ASCII, so Latin-1
    // reads them correctly, unlike the captions.
    return QString::fromLatin1(componente ? componente : coluna);
}

std::span<const CampoCatalogoLesao> CatalogoLesao()
{
    // The span refers to the table and copies nothing. It keeps the order of the rows, page by
    // page, and needs no release.
    return WS_UNIDADE::campos;
}

// Walks the table from the top and compares the whole name with case, so "tipolesao" or a name
// with a space at its end is not found. The pointer leads into the constant table: callers must
// not delete it and have to test it for null before use.
const CampoCatalogoLesao* CampoLesaoPorColuna(const QString& coluna)
{
    for (const CampoCatalogoLesao& c : WS_UNIDADE::campos)
        if (coluna == QLatin1String(c.coluna))
            return &c;
    return nullptr;
}

// Finds the field first and then the option whose code is the same text, so the column "GAZES"
// with the code "5" gives "Gaze rayon com petrolato 7,6 x 7,6", the third option in its list. The
// code is compared as it comes: " 5" or "05" finds nothing.
QString LegendaOpcaoLesao(const QString& coluna, const QString& codigo)
{
    if (const CampoCatalogoLesao* c = CampoLesaoPorColuna(coluna))
        for (const OpcaoLesao& o : c->listaOpcoes())
            if (o.codigo == codigo)
                return o.legenda;
    // An unknown column, a field without options and a code outside the list all end here, so an
    // empty caption does not tell the caller which of them it was.
    return {};
}

// Sets the validators on the fields of an existing data set, so the fields must be there before
// the call; a field created afterwards gets none. Calling it again just assigns an equal
// validator. An onValidate handler that a ranged field already had is replaced, so one that must
// stay has to be combined with this one.
void AplicaFaixasLesao(db::DataSet& lesoes)
{
    for (const CampoCatalogoLesao& c : WS_UNIDADE::campos) {
        if (!c.temFaixa())
            continue;
        db::Field* f = lesoes.findField(QString::fromLatin1(c.coluna));
        // A data set may carry just some of the columns of the table; those it lacks are passed
        // over and the rest still get their limits.
        if (!f)
            continue;
        // The validator runs after this function has returned, so it takes the limit by value and
        // holds nothing that belongs to the loop.
        const int maximo = c.maximo;
        f->onValidate = [maximo](db::Field& campo) {
            // A null passes, so a quantity can be left empty or cleared. The test comes before the
            // conversion, because the range is meant for a value that was entered.
            if (campo.isNull())
                return;
            const int v = campo.asInteger();
            // Both ends are allowed: with a limit of 10, 0 and 10 pass while -1 and 11 throw. The
            // exception carries the message out to the code that set off the validation. Value and
            // field name fill the first two places in one call, which leaves %3 for the limit.
            if (v < 0 || v > maximo)
                throw db::DataError(QStringLiteral("'%1' não é um valor válido para o campo '%2'. A faixa permitida é de 0 a %3")
                                        .arg(campo.asString(), campo.fieldName())
                                        .arg(maximo));
        };
    }
}

}  // namespace wounds

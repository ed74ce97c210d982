/*
 * Keeps the fixed code lists of the AIH record and translates between a stored code and the text a
 * box shows. Each list function builds its ListaCodigos on the first call and then returns the
 * same constant object, so callers may hold the reference. textoDe goes from code to text and
 * codigoDe from a picked entry to its code, both relying on the entry starting with the code. The
 * functions at the end derive codes from free text or from other columns, without using the lists.
 */
#include "billing/sus/xAIHCodigos.h"

namespace aih {

// The display table is searched before the entries, so its text wins where both know a code. In
// Clinica, "06" shows "06 - PNEUMOLOGIA SANITARIA" although the entry is longer. Codes are
// compared whole after trimming: "1" does not find "01 - CIRURGIA".
QString ListaCodigos::textoDe(const QString& codigo) const
{
    const QString c = codigo.trimmed();
    if (c.isEmpty())
        return {};
    for (const Exibicao& e : exibicoes) {
        if (c == QLatin1String(e.codigo))
            return QString::fromUtf8(e.texto);
    }
    for (const QString& entrada : entradas) {
        if (codigoDe(entrada) == c)
            return entrada;
    }
    return {};
}

QString ListaCodigos::codigoDe(const QString& entrada) const
{
    // With width 2, "10-Hormônio Oral" gives "10"; with width 1, "2-Primeiro Grau" gives "2". Text
    // shorter than the width is kept whole, and an empty entry gives an empty code.
    return entrada.left(largura).trimmed();
}

namespace {

// `largura` must match the number of leading code characters in the entries, because codigoDe cuts
// there: 2 on a list like "1 - Sim" would still trim to "1", but on "1-Analfabeto" it would give
// "1-".
ListaCodigos lista(QStringList entradas, int largura, std::vector<ListaCodigos::Exibicao> exibicoes = {})
{
    ListaCodigos l;
    l.entradas = std::move(entradas);
    l.largura = largura;
    l.exibicoes = std::move(exibicoes);
    return l;
}

}  // namespace

const ListaCodigos& Ident()
{
    static const ListaCodigos l = lista({"01 - INICIAL", "05 - CONTINUIDADE"}, 2);
    return l;
}

const ListaCodigos& Sexo()
{
    // The entries carry no number: the code is the first letter, "F" or "M".
    static const ListaCodigos l = lista({"Feminino", "Masculino"}, 1);
    return l;
}

const ListaCodigos& RacaCor()
{
    static const ListaCodigos l =
        lista({"01 - Branca", "02 - Preta", "03 - Parda", "04 - Amarela", "05 - Indigena", "99 - Sem Informação"}, 2);
    return l;
}

const ListaCodigos& TipoDoc()
{
    // A stored "5" shows the capitalised text, which differs from the entry offered. Code that
    // looks for the shown text among the entries must allow for that; codigoDe gives "5" for both.
    static const ListaCodigos l = lista({"1 - PIS/PASEP", "2 - Identidade", "3 - Registro de Nascimento", "5 - Ignorado",
                                         "6 - Matricula da certidão de Nasc."},
                                        1, {{"5", "5 - IGNORADO"}});
    return l;
}

const ListaCodigos& Instrucao()
{
    static const ListaCodigos l =
        lista({"1-Analfabeto", "2-Primeiro Grau", "3-Segundo Grau", "4-Terceiro Grau"}, 1);
    return l;
}

const ListaCodigos& Metodo()
{
    static const ListaCodigos l = [] {
        ListaCodigos m = lista({"01-LAM", "02-Ogino-Knaus", "03-Temp. Basal", "04-Billing", "05-Cinto Termico", "06-DIU",
                                "07-Diafragma", "08-Preservativo", "09-Espermicida", "10-Hormônio Oral",
                                "11-Hormonio Injetável", "12-Coito Interrompido"},
                               2);
        return m;
    }();
    return l;
}

const ListaCodigos& AltoRisco()
{
    // Here "0" is yes and "1" is no, while MudancaProc uses "1" and "2", so the two lists are not
    // interchangeable. The blank entry lets the user pick no answer and yields an empty code.
    static const ListaCodigos l = lista({"0-Sim", "1-Não", ""}, 1);
    return l;
}

const ListaCodigos& MudancaProc()
{
    static const ListaCodigos l = lista({"1 - Sim", "2 - Não"}, 1);
    return l;
}

const ListaCodigos& Modalidade()
{
    static const ListaCodigos l = lista({"02 - HOSPITALAR", "03 - HOSPITAL DIA", "04 - INTERNAÇÃO DOMICILIAR"}, 2);
    return l;
}

const ListaCodigos& CarInt()
{
    static const ListaCodigos l =
        lista({"01 - ELETIVO", "02 - URGENCIA", "03 - ACIDENTE NO LOCAL DE TRABALHO OU A SERVICO DA EMPRESA",
               "04 - ACIDENTE NO TRAJETO PARA O TRABALHO", "05 - OUTROS TIPO DE ACIDENTE DE TRANSITO",
               "06 - OUTROS TIPOS DE LESOES E ENVENENAMENTOS POR AGENTES QUIMICOS OU FISICOS"},
              2);
    return l;
}

const ListaCodigos& VincPrev()
{
    static const ListaCodigos l = lista({"1 - AUTÔNOMO", "2 - DESEMPREGADO", "3 - APOSENTADO", "4 - NÃO SEGURADO",
                                         "5 - EMPREGADO", "6 - EMPREGADOR"},
                                        1);
    return l;
}

const ListaCodigos& Clinica()
{
    static const ListaCodigos l = lista(
        {"01 - CIRURGIA", "02 - OBSTETRICIA", "03 - CLINICA MEDICA", "04 - CRONICOS", "05 - PSIQUIATRIA",
         "06 - PNEUMOLOGIA SANITARIA (TISIOLOGIA)", "07 - PEDIATRIA", "08 - REABILITACAO",
         "09 - HOSPITAL DIA - CIRURGICOS", "10 - HOSPITAL DIA - AIDS", "11 - HOSPITAL DIA - FIBROSE CISTICA",
         "12 - HOSPITAL DIA - INTERCORRENCIA POS-TRANSP", "13 - HOSPITAL DIA - GERIATRIA",
         "14 - HOSPITAL DIA - SAUDE MENTAL", "17 - ESTABELECIMENTO EXCLUSIVO UTI SUS *", "75 - UTI ADULTO I",
         "75 - UTI ADULTO II", "76 - UTI ADULTO III", "77 - UTI INFANTIL I", "78 - UTI INFANTIL II",
         "79 - UTI INFANTIL III", "80 - UTI NEONATAL I", "81 - UTI NEONATAL II", "82 - UTI NEONATAL III",
         "83 - UTI QUEIMADOS", "84 - ACOLHIMENTO NOTURNO", "85 - UTI CORANARIANA-UCO TIPO II",
         "86 - UTI CORANARIANA-UCO TIPO III", "87 - SAUDE MENTAL (CLINICOS)", "88 - QUEIMADO ADULTO (CLINICO)",
         "89 - QUEIMADO PEDIATRICO (CLINICO)", "90 - QUEIMADO ADULTO (CIRURGICO)",
         "91 - QUEIMADO PEDIATRICO (CIRURGICO)", "92 - UCI NEONATAL CONVENCIONAL", "93 - UCI NEONATAL CANGURU",
         "94 - UCI PEDIATRICO", "95 - UCI ADULTO"},
        2,
        {{"06", "06 - PNEUMOLOGIA SANITARIA"},
         {"17", "17 - ESTABELECIMENTO EXCLUSIVO UTI SUS"},
         {"75", "75 - UCI ADULTO II"},
         {"76", "76 - UCI ADULTO III"}});
    return l;
}

const ListaCodigos& MotCob()
{
    // Code 17 appears in the display table alone: a record that holds it shows its text, but the
    // list does not offer it for picking.
    static const ListaCodigos l = lista(
        {"11 - ALTA CURADO", "12 - ALTA MELHORADO", "13 - ALTA DA PUERPURA E PERMANENCIA DO RECEM-NASCIDO",
         "14 - ALTA A PEDIDO", "15 - ALTA COM PREVISAO DE RETORNO PARA ACOMPANHAMENTO DO PACIENTE",
         "16 - ALTA POR EVASAO", "18 - ALTA POR OUTROS MOTIVOS", "19 - ALTA DO PACIENTE AGUDO EM PSIQUIATRIA",
         "21 - PERMANENCIA POR CARACTERISTICAS PROPRIAS DA DOENCA", "22 - PERMANENCIA POR INTERCORRENCIA",
         "23 - PERMANENCIA POR IMPOSSIBILIDADE SOCIO-FAMILIAR",
         "24 - PERMANENCIA POR PROCESSO DE DOACAO DE ORGAOS, TECIDOS E CELULAS - DOADOR VIVO",
         "25 - PERMANENCIA POR PROCESSO DE DOACAO DE ORGAOS, TECIDOS E CELULAS - DOADOR MORTO",
         "26 - PERMANENCIA POR MUDANCA DE PROCEDIMENTO", "27 - PERMANENCIA POR REOPERACAO",
         "28 - PERMANENCIA POR OUTROS MOTIVOS", "31 - TRANSFERENCIA  PARA OUTRO ESTABELECIMENTO",
         "32 - TRANSFERENCIA PARA INTERNACAO DOMICILIAR",
         "41 - OBITO COM DECLARACAO DE OBITO FORNECIDA PELO MEDICO ASSISTENTE",
         "42 - OBITO COM DECLARACAO DE OBITO FORNECIDA PELO INSTITUTO MEDICO LEGAL - IML",
         "43 - OBITO COM DECLARACAO DE OBITO FORNECIDA PELO SERVICO DE VERIFICACAO DE OBITO - SVO",
         "51 - ENCERRAMENTO ADMINISTRATIVO", "61 - ALTA DA MAE PUERPURA E DO RECEM-NASCIDO",
         "62 - ALTA DA MAE PUERPURA COM PERMANENCIADO RECEM-NASCIDO", "63 - ALTA DA PUERPURA E OBTO DO RECEM NASCIDO",
         "64 - ALTA DA MAE PUERPURA OBITO FETAL", "65 - OBITO DA GESTANTE E DO CONCEPTO",
         "67 - OBTO DA MAE / PUERPERA E ALTA DO RESCEM NASCIDO",
         "68 - OBTO DA MAE / PEURPERA E PERMANENCIA DO RECEM-NASCIDO"},
        2, {{"17", "17 - ALTA DA PUERPURA E RECEM-NAASCIDO"}});
    return l;
}

// The first matching start wins, after trimming and upper-casing: "av. Sete" becomes "AV. SETE"
// and gives "008". The blank in "AV " and "TV " keeps names that merely begin with those letters
// from matching. Anything else, an empty street included, falls to "081".
QString CodigoLogradouro(const QString& rua)
{
    const QString r = rua.trimmed().toUpper();
    struct Inicio {
        const char* texto;
        const char* codigo;
    };
    static const Inicio inicios[] = {
        {"AVENIDA", "008"}, {"AV.", "008"},     {"AV ", "008"},         {"TV ", "100"},
        {"TRAV", "100"},    {"LARGO", "054"},   {"LOTEAMENTO", "056"}, {"QUADRA", "077"},
        {"RECREIO", "662"}, {"FAZENDA", "037"}, {"SITIO", "092"},
    };
    for (const Inicio& i : inicios) {
        if (r.startsWith(QLatin1String(i.texto)))
            return QString::fromLatin1(i.codigo);
    }
    return QStringLiteral("081");
}

// Accepts the digit or, for the first three codes, a capital letter, so "B" and "1" both give
// "01". Empty and "9" count as not informed, "99"; other values, lower-case letters among them,
// give a null string.
QString CodigoRacaCor(const QString& cor)
{
    const QString c = cor.trimmed();
    if (c.isEmpty() || c == QLatin1String("9"))
        return QStringLiteral("99");
    if (c == QLatin1String("1") || c == QLatin1String("B"))
        return QStringLiteral("01");
    if (c == QLatin1String("2") || c == QLatin1String("N"))
        return QStringLiteral("02");
    if (c == QLatin1String("3") || c == QLatin1String("P"))
        return QStringLiteral("03");
    if (c == QLatin1String("4"))
        return QStringLiteral("04");
    if (c == QLatin1String("5"))
        return QStringLiteral("05");
    return {};
}

// Expects the bare digit, not the combo text: "8" gives "02", which Clinica lists as OBSTETRICIA,
// while "8-Obstetrico" would match nothing.
QString ClinicaDoTipo(const QString& tipoAtend1)
{
    const QString t = tipoAtend1.trimmed();
    if (t == QLatin1String("6"))
        return QStringLiteral("03");
    if (t == QLatin1String("7"))
        return QStringLiteral("01");
    if (t == QLatin1String("8"))
        return QStringLiteral("02");
    if (t == QLatin1String("9"))
        return QStringLiteral("07");
    return {};
}

// Compares the full ten digits, so a code that lost its leading zero is not recognised.
bool ProcedimentoParto(const QString& codigo)
{
    static const QStringList partos{"0310010039", "0310010047", "0310010055", "0411010026", "0411010034", "0411010042"};
    return partos.contains(codigo.trimmed());
}

}  // namespace aih

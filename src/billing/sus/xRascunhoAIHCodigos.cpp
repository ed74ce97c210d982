/*
 * Turns the codes stored in an AIH row into the texts printed on the draft. Each public function
 * holds its own constant table and hands it to busca with the code it received, so they share the
 * comparison rules but no state. To support another code, add a pair to the table; no other code
 * here depends on the size or order of a table.
 */
#include "billing/sus/xRascunhoAIHCodigos.h"

#include <initializer_list>
#include <utility>

namespace rascunhoaih {
namespace {

using Tabela = std::initializer_list<std::pair<const char*, const char*>>;

// Scans from the top and returns the first pair whose key equals the trimmed code. The comparison
// is on text, not on numbers: " 01 " finds "01", but "1" does not. The cost of a linear scan is
// negligible at these sizes.
QString busca(Tabela tabela, const QString& codigo)
{
    const QString c = codigo.trimmed();
    for (const auto& [chave, texto] : tabela)
        if (c == QLatin1String(chave))
            return QString::fromUtf8(texto);
    return {};
}

}  // namespace

QString TipoAIH(const QString& ident)
{
    // The static matters: the array behind an initializer_list lives as long as the list itself,
    // and a constexpr list can only point to an array in static storage. Without it the
    // declaration would not compile.
    static constexpr Tabela t{{"01", "01 - INICIAL"}, {"05", "05 - CONTINUIDADE"}};
    return busca(t, ident);
}

QString CaraterAtendimento(const QString& codigo)
{
    // The keys carry their leading zero, so the column must hold "02" and not "2" for the urgency
    // text to be found.
    static constexpr Tabela t{
        {"01", "01-ELETIVO"},
        {"02", "02-URGENCIA"},
        {"03", "03-ACIDENTE NO LOCAL DE TRABALHO OU A SERVICO DA EMPRESA"},
        {"04", "04-ACIDENTE NO TRAJETO PARA O TRABALHO"},
        {"05", "05-OUTROS TIPO DE ACIDENTE DE TRANSITO"},
        {"06", "06-OUTROS TIPOS DE LESOES E ENVENENAMENTOS POR AGENTES QUIMICOS OU FISICOS"},
    };
    return busca(t, codigo);
}

QString MotivoSaida(const QString& codigo)
{
    // The codes leave gaps, as between 18 and 21, so the text cannot be found by position and
    // needs the key beside it.
    static constexpr Tabela t{
        {"11", "11-ALTA CURADO"},
        {"12", "12-ALTA MELHORADO"},
        {"13", "13-ALTA DA PUERPURA E PERMANENCIA DO RECEM-NASCIDO"},
        {"14", "14-ALTA A PEDIDO"},
        {"15", "15-ALTA COM PREVISAO DE RETORNO PARA ACOMPANHAMENTO DO PACIENTE"},
        {"16", "16-ALTA POR EVASAO"},
        {"17", "17-ALTA DA PUERPURA E RECEM-NAASCIDO"},
        {"18", "18-ALTA POR OUTROS MOTIVOS"},
        {"21", "21-PERMANENCIA POR CARACTERISTICAS PROPRIAS DA DOENCA"},
        {"22", "22-PERMANENCIA POR INTERCORRENCIA"},
        {"23", "23-PERMANENCIA POR IMPOSSIBILIDADE SOCIO-FAMILIAR"},
        {"24", "24-PERMANENCIA POR PROCESSO DE DOACAO DE ORGAOS, TECIDOS E CELULAS - DOADOR VIVO"},
        {"25", "25-PERMANENCIA POR PROCESSO DE DOACAO DE ORGAOS, TECIDOS E CELULAS - DOADOR MORTO"},
        {"26", "26-PERMANENCIA POR MUDANCA DE PROCEDIMENTO"},
        {"27", "27-PERMANENCIA POR REOPERACAO"},
        {"28", "28-PERMANENCIA POR OUTROS MOTIVOS"},
        {"31", "31-TRANSFERENCIA  PARA OUTRO ESTABELECIMENTO"},
        {"41", "41-OBITO COM DECLARACAO DE OBITO FORNECIDA PELO MEDICO ASSISTENTE"},
        {"42", "42-OBITO COM DECLARACAO DE OBITO FORNECIDA PELO INSTITUTO MEDICO LEGAL - IML"},
        {"43", "43-OBITO COM DECLARACAO DE OBITO FORNECIDA PELO SERVICO DE VERIFICACAO DE OBITO - SVO"},
        {"51", "51-ENCERRAMENTO ADMINISTRATIVO"},
        {"61", "61-ALTA DA MAE PUERPURA E DO RECEM-NASCIDO"},
        {"62", "62-ALTA DA MAE PUERPURA COM PERMANENCIADO RECEM-NASCIDO"},
        {"63", "63-ALTA DA PUERPURA E OBTO DO RECEM NASCIDO"},
        {"64", "64-ALTA DA MAE PUERPURA OBITO FETAL"},
        {"65", "65-OBITO DA GESTANTE E DO CONCEPTO"},
        {"67", "67-OBTO DA MAE/PUERPERA E ALTA DO RESCEM NASCIDO"},
        {"68", "68-OBTO DA MAE/PEURPERA E PERMANENCIA DO RECEM-NASCIDO"},
    };
    return busca(t, codigo);
}

QString Especialidade(const QString& clinica)
{
    // The printed text repeats the code in front of the name; key and prefix have to be kept equal
    // by hand when an entry is added.
    static constexpr Tabela t{
        {"01", "01 - CIRURGIA"},
        {"02", "02 - OBSTETRICIA"},
        {"03", "03 - CLINICA MEDICA "},
        {"04", "04 - CRONICOS"},
        {"05", "05 - PSIQUIATRIA"},
        {"06", "06 - PNEUMOLOGIA SANITARIA"},
        {"07", "07 - PEDIATRIA"},
        {"08", "08 - REABILITACAO"},
        {"09", "09 - HOSPITAL DIA - CIRURGICOS"},
        {"10", "10 - HOSPITAL DIA - AIDS"},
        {"11", "11 - HOSPITAL DIA - FIBROSE CISTICA"},
        {"12", "12 - HOSPITAL DIA - INTERCORRENCIA POS-TRANSP"},
        {"13", "13 - HOSPITAL DIA - FIBROSE CISTICA"},
        {"14", "14 - HOSPITAL DIA - SAUDE MENTAL"},
        {"17", "17 - ESTABELECIMENTO EXCLUSIVO UTI SUS"},
        {"75", "75 - UCI ADULTO II"},
        {"76", "76 - UCI ADULTO III"},
        {"87", "87 - SAUDE MENTAL (CLINICOS)"},
        {"88", "88 - QUEIMADO ADULTO (CLINICO)"},
        {"90", "90 - QUEIMADO ADULTO (CIRURGICO)"},
        {"92", "92 - UCI NEONATAL CONVENCIONAL"},
        {"93", "93 - UCI NEONATAL CANGURU"},
        {"94", "94 - UCI PEDIATRICO"},
        {"95", "95 - UCI ADULTOO"},
    };
    return busca(t, clinica);
}

QString TipoDocumento(const QString& tipo)
{
    // The keys here have a single digit, unlike the two digits of the other tables: "4" finds the
    // CPF entry and "04" finds none.
    static constexpr Tabela t{{"1", "1 - PIS/PASEP"},
                                           {"2", "2 - Identidade"},
                                           {"3", "3 - Registro de Nascimento"},
                                           {"4", "4 - CPF"},
                                           {"5", "5 - Ignoradoe"}};
    return busca(t, tipo);
}

}  // namespace rascunhoaih

// Rows that more than one system code's list declares alike. Each list takes them from here,
// at the place it declares them, so the codes cannot drift apart on them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>

#include "core/catalogo/xCatalogoParametros.h"

namespace catalogo_linhas {

// "QUARELSOFT" and its list shared with "VORSTAL".
inline constexpr DeclaracaoParametro kMinutosInatividade{"Tempo Minuto para Inativade do sistema",
                                                         "MINUTOSINATIVIDADE", "60", "Atendimento"};
inline constexpr DeclaracaoParametro kCodigoProcSolAIH{"CodigoProcSolAIH", "CodigoProcSolAIH", "", "Atendimento"};
inline constexpr DeclaracaoParametro kIbr{"ibr", "ibr", "", "Diversos"};

// "ESTOQUE" and "VORSTAL".
inline constexpr DeclaracaoParametro kFarmaciaLeito[] = {
    {"TravaCCustoLeito", "TravaCCustoLeito", "", "Lançamentos"},
    {"TELEFONEFFARMACEUTICO", "TELEFONEFFARMACEUTICO", "", "Lançamentos"},
};

inline constexpr DeclaracaoParametro kVenoclises[] = {
    {"Venoclise1", "Venoclise1", "", "Venoclise"},   {"Venoclise2", "Venoclise2", "", "Venoclise"},
    {"Venoclise3", "Venoclise3", "", "Venoclise"},   {"Venoclise4", "Venoclise4", "", "Venoclise"},
    {"Venoclise5", "Venoclise5", "", "Venoclise"},   {"Venoclise6", "Venoclise6", "", "Venoclise"},
    {"Venoclise7", "Venoclise7", "", "Venoclise"},   {"Venoclise8", "Venoclise8", "", "Venoclise"},
    {"Venoclise9", "Venoclise9", "", "Venoclise"},   {"Venoclise10", "Venoclise10", "", "Venoclise"},
    {"Venoclise11", "Venoclise11", "", "Venoclise"}, {"Venoclise12", "Venoclise12", "", "Venoclise"},
    {"Venoclise13", "Venoclise13", "", "Venoclise"}, {"Venoclise14", "Venoclise14", "", "Venoclise"},
    {"Venoclise15", "Venoclise15", "", "Venoclise"}, {"Venoclise16", "Venoclise16", "", "Venoclise"},
};

inline constexpr DeclaracaoParametro kSaidaComUnidadeNegocio{"SaidaComUnidadeNegocio", "SaidaComUnidadeNegocio", "",
                                                             "Internamento"};

// The common list and the brand code's own: the heads of the health service and their council numbers.
inline constexpr DeclaracaoParametro kResponsaveisSaude[] = {
    {"EncarregadoMedicina", "EncarregadoMedicina", "", "Diversos"},
    {"ChefeDepSaude", "ChefeDepSaude", "", "Diversos"},
    {"CRMEncarregadoMedicina", "CRMEncarregadoMedicina", "", "Diversos"},
    {"CRMChefeDepSaude", "CRMChefeDepSaude", "", "Diversos"},
};

// "ESTOQUE" and "FINANCEIRO": the ledger accounts of what is paid out.
inline constexpr DeclaracaoParametro kContabilPagamentos[] = {
    {"ContabilForServ", "ContabilForServ", "", "Contábil"}, {"ContabilSalPag", "ContabilSalPag", "", "Contábil"},
    {"ContabilImpPag", "ContabilImpPag", "", "Contábil"},   {"ContabilContPag", "ContabilContPag", "", "Contábil"},
    {"ContabilProlabore", "ContabilProlabore", "", "Contábil"}, {"ContabilEncSoc", "ContabilEncSoc", "", "Contábil"},
};

inline constexpr DeclaracaoParametro kInicioPrescricao{"Inicio do Horario da Prescrição Médica Hospitalar",
                                                       "inicioprescricao", "10", "Prescrição Medica"};

// One list made of its parts, in the order given, at compile time.
template <std::size_t... N>
constexpr std::array<DeclaracaoParametro, (N + ...)> junta(const DeclaracaoParametro (&... partes)[N])
{
    std::array<DeclaracaoParametro, (N + ...)> lista{};
    auto fim = lista.begin();
    ((fim = std::copy(std::begin(partes), std::end(partes), fim)), ...);
    return lista;
}

}  // namespace catalogo_linhas

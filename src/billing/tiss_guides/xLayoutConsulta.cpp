/*
 * Holds the two consultation guide layouts as constant tables and hands out the one asked for.
 * Each table starts with the switches for the rules that differ, followed by the pieces of the
 * page, whose value labels are named by pointers to members of GuiaConsulta. Whoever lays the page
 * can so store each created label where the filling code looks for it. Some members, such as
 * w_Plano and W_RN, appear in one table only, so no piece of the other layout provides them.
 */
#include "billing/tiss_guides/xLayoutConsulta.h"

namespace {

// Short names for the tables below.
using GC = GuiaConsulta;
using PC = PecaConsulta;
using EC = EstiloConsulta;

// The values before the pieces are positional, in the order of TabelaLayoutConsulta, and two
// swapped booleans would still compile. Here somaGuia is false, maquinetaDoAtendimento and
// valorPorParametro are true, profissionalTiss3 and credenciadoIntercambio are false. The CAMED
// parameter goes to box 33, the table code. Rows of 9 mm boxes mostly advance by 10 mm, but the
// one at y = 90 is followed at 103, because boxes 25 to 27 carry a legend underneath. Boxes 29 to
// 31 name no member, so their values cannot be reached through GuiaConsulta. The 190 mm width is
// shared out exactly, as in 79 + 111.
const TabelaLayoutConsulta kAntigo{
    LayoutConsulta::Antigo, 273.8, true, VarianteNumeroGuia::ConsultaAntiga, false, true, true, false, false, "CBONOVO",
    &GC::w_PadraoTiss,
    {
        {PC::LogoConvenio, 0, 0, 40, 14},
        {PC::LogoEmpresa, 150, 0, 40, 11},
        {PC::Texto, 45, 0, 100, 7, nullptr, &GC::w_Titulo, nullptr, EC::Titulo},
        {PC::Texto, 150, 11, 40, 4, nullptr, &GC::w_CodigoCPS, nullptr, EC::Centro},
        {PC::Caixa, 95, 8, 50, 9, "2- Nº", &GC::w_Guia},
        {PC::Caixa, 0, 18, 35, 9, "1-Registro ANS", &GC::w_ANS},
        {PC::Caixa, 37, 18, 40, 9, "3-Data de Emissão da Guia", &GC::w_Emissao},
        {PC::Caixa, 79, 18, 111, 9, "Nome do Convênio", &GC::w_NomeConvenio},
        {PC::Texto, 0, 28, 190, 4, "Dados do beneficiário", nullptr, nullptr, EC::Secao},
        {PC::Caixa, 0, 32, 70, 9, "4-Número da Carteira", &GC::w_Matricula},
        {PC::Caixa, 72, 32, 70, 9, "5-Plano", &GC::w_Plano},
        {PC::Caixa, 144, 32, 46, 9, "6-Validade da Carteira", &GC::w_Validade},
        {PC::Caixa, 0, 42, 130, 9, "7-Nome", &GC::w_Nome},
        {PC::Caixa, 132, 42, 58, 9, "8-Número do Cartão Nacional de Saúde", &GC::w_Cartao},
        {PC::Texto, 0, 52, 190, 4, "Dados do Contratado", nullptr, nullptr, EC::Secao},
        {PC::Caixa, 0, 56, 50, 9, "9-Código na Operadora / CNPJ / CPF", &GC::w_Campo9},
        {PC::Caixa, 52, 56, 110, 9, "10-Nome do Contratado", &GC::w_campoContratado},
        {PC::Caixa, 164, 56, 26, 9, "11-Código CNES", &GC::w_CNES},
        {PC::Caixa, 0, 66, 16, 9, "12-T.Log", &GC::w_TLog},
        {PC::Caixa, 18, 66, 80, 9, "13-14-15-Logradouro - Número - Complemento", &GC::w_Endereco},
        {PC::Caixa, 100, 66, 40, 9, "16-Município", &GC::w_Cidade},
        {PC::Caixa, 142, 66, 10, 9, "17-UF", &GC::w_UF},
        {PC::Caixa, 154, 66, 18, 9, "18-Código IBGE", &GC::w_IBGE},
        {PC::Caixa, 174, 66, 16, 9, "19-CEP", &GC::w_CEP},
        {PC::Caixa, 0, 76, 80, 9, "20-Nome do Profissional Executante", &GC::w_Profissional},
        {PC::Caixa, 82, 76, 30, 9, "21-Conselho Profissional", &GC::w_Conselho},
        {PC::Caixa, 114, 76, 30, 9, "22-Núm. no Conselho", &GC::w_Cremeb},
        {PC::Caixa, 146, 76, 12, 9, "17-UF", &GC::w_UFCremeb},
        {PC::Caixa, 160, 76, 30, 9, "24-Código CBOS", &GC::W_CBO},
        {PC::Texto, 0, 86, 190, 4, "Hipótese Diagnóstica", nullptr, nullptr, EC::Secao},
        {PC::Caixa, 0, 90, 30, 9, "25-Tipo de Doença", &GC::w_TipoDoenca, "A-Aguda C-Crônica"},
        {PC::Caixa, 32, 90, 40, 9, "26-Tempo de Doença", &GC::w_TempoDoenca, "A-Anos  M-Meses  D-Dias"},
        {PC::Caixa, 74, 90, 116, 9, "27-Indicação de Acidente", &GC::w_Acidente,
         "0-Acidente ou doença relacionado ao trabalho 1-Trânsito 2-Outros"},
        {PC::Caixa, 0, 103, 46, 9, "28- CID Principal", &GC::w_CID},
        {PC::Caixa, 48, 103, 46, 9, "29 - CID (2)"},
        {PC::Caixa, 96, 103, 46, 9, "30 - CID (3)"},
        {PC::Caixa, 144, 103, 46, 9, "31 - CID (4)"},
        {PC::Texto, 0, 113, 190, 4, "Dados do Atendimento / Procedimento Realizado", nullptr, nullptr, EC::Secao},
        {PC::Caixa, 0, 117, 36, 9, "32-Data do Atendimento", &GC::w_Data},
        {PC::Caixa, 38, 117, 30, 9, "33 -Código Tabela", &GC::w_PadraoTiss},
        {PC::Caixa, 70, 117, 50, 9, "34 - Código Procedimento", &GC::w_Principal},
        {PC::Caixa, 122, 117, 32, 9, "35 - Tipo de Consulta", &GC::w_TipoConsulta},
        {PC::Caixa, 156, 117, 34, 9, "36 - Tipo de Saída", &GC::W_TIPOSAIDA},
        {PC::Texto, 0, 128, 190, 12, nullptr, &GC::w_Valor, nullptr, EC::Quebra},
        {PC::Texto, 0, 141, 190, 16, nullptr, &GC::w_FormaPagamento, nullptr, EC::Quebra},
        {PC::Observacao, 0, 158, 190, 30},
        {PC::Assinatura, 0, 192, 60, 20},
        {PC::Texto, 0, 213, 95, 4, nullptr, &GC::w_NomeMedico},
        {PC::Texto, 0, 217, 95, 4, nullptr, &GC::w_CremebMedico},
        {PC::Texto, 0, 222, 60, 4, nullptr, &GC::w_Data1},
        {PC::Texto, 100, 222, 60, 4, nullptr, &GC::w_Data2},
    }};

// The five rule switches read true, false, false, true, true, nearly the reverse of the older
// table, and the CAMED parameter goes to box 19 instead of the table code. w_Valor, a free
// wrapping text there, is a captioned box here. Box 23 is laid without a member and the Observacao
// piece is set inside it: it starts at 105 + 4 = 109, below the caption, and ends at 136, 1 mm
// above the frame's bottom. Move or resize the two together. A row that needs a style must spell
// out the null pointers before it, since the fields are positional.
const TabelaLayoutConsulta kTiss3{
    LayoutConsulta::V3_00_01, 200, false, VarianteNumeroGuia::Consulta030001, true, false, false, true, true, "CBO",
    &GC::w_TipoConsulta,
    {
        {PC::Texto, 50, 0, 90, 7, nullptr, &GC::w_Titulo, nullptr, EC::Titulo},
        {PC::LogoConvenio, 0, 0, 40, 11},
        {PC::LogoEmpresa, 150, 0, 40, 11},
        {PC::Texto, 160, 12, 30, 4, nullptr, &GC::w_CodigoCPS},
        {PC::Caixa, 140, 0, 50, 10, "2- Nº", &GC::w_Guia},
        {PC::Caixa, 0, 16, 40, 9, "1-Registro ANS", &GC::w_ANS},
        {PC::Caixa, 42, 16, 90, 9, "3-Numero da Guia Atribuido pela Operadora", &GC::w_AGuia},
        {PC::Texto, 0, 27, 190, 4, "Dados do beneficiário"},
        {PC::Caixa, 0, 31, 70, 9, "4-Número da Carteira", &GC::w_Matricula},
        {PC::Caixa, 72, 31, 40, 9, "5-Validade da Carteira", &GC::w_Validade},
        {PC::Caixa, 114, 31, 50, 9, "6-Atendimento a RN(Sim ou Não)", &GC::W_RN},
        {PC::Caixa, 0, 42, 130, 9, "7-Nome", &GC::w_Nome},
        {PC::Caixa, 132, 42, 58, 9, "8-Cartão Nacional de Saúde", &GC::w_Cartao},
        {PC::Texto, 0, 53, 190, 4, "Dados do Contratado"},
        {PC::Caixa, 0, 57, 50, 9, "9-Código na Operadora ", &GC::w_Campo9},
        {PC::Caixa, 52, 57, 110, 9, "10-Nome do Contratado", &GC::w_campoContratado},
        {PC::Caixa, 164, 57, 26, 9, "11-Código CNES", &GC::w_CNES},
        {PC::Caixa, 0, 68, 90, 9, "12-Nome do Profissional Executante", &GC::w_Profissional},
        {PC::Caixa, 92, 68, 24, 9, "13-Conselho Profissional", &GC::w_Conselho},
        {PC::Caixa, 118, 68, 30, 9, "14-Núm. no Conselho", &GC::w_Cremeb},
        {PC::Caixa, 150, 68, 12, 9, "15-UF", &GC::w_UFCremeb},
        {PC::Caixa, 164, 68, 26, 9, "16-Código CBO", &GC::W_CBO},
        {PC::Texto, 0, 79, 190, 4, "Dados do Atendimento / Procedimento Realizado"},
        {PC::Caixa, 0, 83, 70, 9, "17-Indicação de Acidente(Acidente ou doença relacionada)", &GC::w_Acidente},
        {PC::Caixa, 72, 83, 36, 9, "18-Data do Atendimento", &GC::w_Data},
        {PC::Caixa, 110, 83, 36, 9, "19-Tipo de Consulta", &GC::w_TipoConsulta},
        {PC::Caixa, 0, 94, 30, 9, "20-Tabela", &GC::w_PadraoTiss},
        {PC::Caixa, 32, 94, 50, 9, "21 - Código Procedimento", &GC::w_Principal},
        {PC::Caixa, 84, 94, 50, 9, "22-Valor de Procedimento", &GC::w_Valor},
        {PC::Caixa, 0, 105, 190, 32, "23-Observação / Justificativa"},
        {PC::Observacao, 1, 109, 188, 27},
        {PC::Texto, 0, 140, 95, 4, "24-Assinatura do Profissional Executante"},
        {PC::Texto, 100, 140, 90, 4, "25-Assinatura do Beneficiário ou Responsável"},
        {PC::Assinatura, 0, 145, 60, 20},
        {PC::Texto, 0, 166, 60, 4, "       /       /"},
        {PC::Texto, 0, 170, 95, 4, nullptr, &GC::w_NomeMedico},
        {PC::Texto, 0, 174, 95, 4, nullptr, &GC::w_CremebMedico},
    }};

}  // namespace

// The reference is to a constant of this file and stays valid for the whole run. The tables hold
// vectors and are built during start-up, so a static initializer in another source file must not
// call this: the order between the two is not fixed.
const TabelaLayoutConsulta& DadosLayoutConsulta(LayoutConsulta layout)
{
    // Anything other than Antigo gets the newer table, so a layout added to the enum would
    // silently print as V3_00_01 until it has a case here.
    return layout == LayoutConsulta::Antigo ? kAntigo : kTiss3;
}

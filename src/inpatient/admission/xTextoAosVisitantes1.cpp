/*
 * Supplies one printed notice as a plain-text QString that already carries its own line ends and
 * spacing.
 */
#include "inpatient/admission/xTextosAvisos.h"

// The rule numbers are typed into the text, so adding a rule in the middle means renumbering by
// hand those after it.
QString TextoAosVisitantes1()
{
    // A rule longer than one printed line is broken by its own \n and five leading spaces, the
    // width of "01 - ", so the rest lines up under the first word. The signature is pushed right
    // with spaces too, so trimming them would lose the layout.
    return QStringLiteral(
        "01 - No ato da internação, o paciente ou responsável fornecerá todos os dados de identificação \n"
        "     solicitados pela recepção.\n"
        "02 - O paciente deverá trazer apenas os objetos de uso pessoal indispensáveis.\n"
        "03 - O hospital não se responsabiliza por dinheiro, jóias e objetos de valor.\n"
        "04 - É proibido fumar nas dependências do hospital.\n"
        "05 - Não é permitido trazer alimentos ou bebidas sem autorização da nutrição.\n"
        "06 - O acompanhante é permitido aos menores de 18 anos, aos maiores de 60 anos e nos casos\n"
        "     autorizados pelo médico ou pela enfermagem.\n"
        "07 - Será permitido apenas um acompanhante por paciente.\n"
        "08 - A troca de acompanhante deverá ser feita até as 20 horas.\n"
        "09 - O acompanhante deverá manter-se junto ao paciente e zelar pelo silêncio.\n"
        "10 - O acompanhante não poderá deitar-se no leito do paciente.\n"
        "11 - As refeições do acompanhante seguem as normas do Serviço de Nutrição.\n"
        "12 - Horário de visitas: das 15 às 16 horas.\n"
        "13 - Será permitido um visitante por vez junto ao paciente.\n"
        "14 - Não é permitida a visita de menores de 12 anos.\n"
        "15 - Pessoas gripadas ou com doenças transmissíveis não devem visitar pacientes.\n"
        "16 - Informações sobre o estado do paciente são dadas pelo médico assistente.\n"
        "17 - Informações por telefone: das 8 às 18 horas.\n"
        "18 - Sugestões e reclamações devem ser dirigidas ao Serviço Social.\n"
        "\n"
        "                                        A DIREÇÃO");
}
